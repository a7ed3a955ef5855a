#pragma once

#include "core/enums/currency_type.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <optional>

class AppContainer;

/// The grand total bar: the sheet's total, the margin and the second tax on top of it, and the
/// currency chips of the active project. With S the sheet's total, m the margin and t the
/// second tax: M = S × m / 100, T = (S + M) × t / 100, G = S + M + T, unrounded until written.
class GrandTotalController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The view whose window shows the messages; none once it is gone.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    /// The detail lines show: a margin or a second tax is set.
    Q_PROPERTY(bool showDetails READ showDetails NOTIFY changed)
    Q_PROPERTY(bool showMargin READ showMargin NOTIFY changed)
    Q_PROPERTY(bool showTax READ showTax NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    /// "Margin / Tax (10.0%)" and "+ 100,00 EUR"; the same for the second tax.
    Q_PROPERTY(QString marginLabel READ marginLabel NOTIFY changed)
    Q_PROPERTY(QString marginText READ marginText NOTIFY changed)
    Q_PROPERTY(QString taxLabel READ taxLabel NOTIFY changed)
    Q_PROPERTY(QString taxText READ taxText NOTIFY changed)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY changed)
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY changed)
    /// The percentage chip: "30.0%" highlighted, or "Margin / Tax" dimmed.
    Q_PROPERTY(bool chipActive READ showDetails NOTIFY changed)
    Q_PROPERTY(QString chipText READ chipText NOTIFY changed)
    /// "EUR", "FCFA" or "USD"; the chips stand in that order.
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY changed)
    Q_PROPERTY(QStringList currencyCodes READ currencyCodes CONSTANT)
    /// The project loads or switches currency: no switch can start.
    Q_PROPERTY(bool switching READ switching NOTIFY changed)
    /// The dialog's first texts: the percentage with one decimal, "" for 0.
    Q_PROPERTY(QString marginInput READ marginInput NOTIFY changed)
    Q_PROPERTY(QString taxInput READ taxInput NOTIFY changed)
    /// Why the dialog's last percentages were refused: they would take a total past what the
    /// sheet admits; "" once percentages are taken or the dialog opens again.
    Q_PROPERTY(QString percentRefusal READ percentRefusal NOTIFY changed)
public:
    explicit GrandTotalController(QObject* parent = nullptr);
    explicit GrandTotalController(AppContainer& container, QObject* parent = nullptr);

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    double sheetTotal() const;
    double margin() const;
    double tax2() const;
    double marginAmount() const;
    double taxAmount() const;
    double grandTotal() const;

    bool showDetails() const { return margin() > 0.0 || tax2() > 0.0; }
    bool showMargin() const { return margin() > 0.0; }
    bool showTax() const { return tax2() > 0.0; }
    QString subtotalText() const;
    QString marginLabel() const;
    QString marginText() const;
    QString taxLabel() const;
    QString taxText() const;
    QString grandTotalText() const;
    QString accessibleText() const;
    QString chipText() const;
    QString currencyCode() const;
    static QStringList currencyCodes();
    bool switching() const;
    QString marginInput() const;
    QString taxInput() const;
    QString percentRefusal() const { return m_percentRefusal; }

    /// A typed percentage: "" is 0, "12,5" and "12.5" are 12.5; none for a text that is no
    /// finite number, which the dialog refuses.
    static std::optional<double> readPercent(const QString& text);
    Q_INVOKABLE static bool acceptsPercent(const QString& text) {
        return readPercent(text).has_value();
    }
    /// Takes both typed percentages, each brought into 0 .. 100; takes neither and gives false
    /// when one of them is refused, or when together they would take the margin, the tax or
    /// the grand total past the largest amount the sheet admits (then percentRefusal says so).
    /// The width the grand total may take on its line `lineWidth` wide: what its label leaves,
    /// the label kept whole while it takes no more than two fifths of the line, less the gap
    /// between them and `besideWidth`, what the chips take beside the total with their own gap
    /// (0 when the chips stand on a line of their own). The line's width must not come from
    /// the layout the result sizes, or the layout never settles.
    Q_INVOKABLE static double totalRoom(double lineWidth, double labelWidth, double gap,
                                        double besideWidth);
    Q_INVOKABLE bool confirmPercentages(const QString& margin, const QString& tax);
    Q_INVOKABLE void clearPercentages();
    /// Forgets the last refusal, as the dialog opens.
    Q_INVOKABLE void forgetRefusal();
    /// Switches the active project to the chip's currency ("EUR", "FCFA", "USD"); gives true
    /// once it is switched. A refused or failed switch keeps the project's currency and says
    /// why in red: amounts too large for that currency, or the store's failure by its cause.
    Q_INVOKABLE QCoro::QmlTask switchCurrency(const QString& code);
    QCoro::Task<bool> runSwitch(CurrencyType target);

    /// The red message of a switch to `target` that failed with the technical text `failure`.
    QString switchFailureText(const QString& failure, CurrencyType target) const;

signals:
    void contextChanged();
    void changed();

private:
    void followSheet();
    CurrencyType currency() const;
    void setPercentRefusal(const QString& text);

    AppContainer& m_container;
    QPointer<QQuickItem> m_context;
    QMetaObject::Connection m_sheetChanges;
    QString m_percentRefusal;
};
