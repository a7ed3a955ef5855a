#pragma once

#include "core/l10n/app_localizations.h"
#include "presentation/screens/variants/variant_records_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

class AppContainer;

/// The variant screen: the comparison of the approved amounts with the frozen baseline, the
/// records' cards, and the snapshot, reset, delete, approval and new-price actions. The records
/// of the active project are loaded when the controller is created; the actions wait for that
/// load, so none acts on another project's records.
class VariantController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The view whose window shows the messages; none once it is gone.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(VariantRecordsModel* records READ records CONSTANT)
    /// The active project's records are loaded: the actions are enabled.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool hasRecords READ hasRecords NOTIFY changed)
    /// The summary shows unless both totals are exactly 0.
    Q_PROPERTY(bool showsSummary READ showsSummary NOTIFY changed)
    Q_PROPERTY(QString baselineText READ baselineText NOTIFY changed)
    Q_PROPERTY(QString approvedText READ approvedText NOTIFY changed)
    /// "-" before the decreases, "+" before the increases.
    Q_PROPERTY(QString economiesText READ economiesText NOTIFY changed)
    Q_PROPERTY(QString overrunsText READ overrunsText NOTIFY changed)
    /// "+" before a balance of 0 or more; a negative one carries its own minus.
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed)
    /// The balance in percent of the baseline, one decimal: "10.1%".
    Q_PROPERTY(QString balancePercentText READ balancePercentText NOTIFY changed)
    /// The balance is above 0: its tile is red, else green.
    Q_PROPERTY(bool balanceRaises READ balanceRaises NOTIFY changed)
    Q_PROPERTY(bool overLimit READ overLimit NOTIFY changed)
public:
    explicit VariantController(QObject* parent = nullptr);
    explicit VariantController(AppContainer& container, QObject* parent = nullptr);

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);
    VariantRecordsModel* records() { return &m_records; }
    bool ready() const { return m_ready; }
    bool hasRecords() const { return m_records.rowCount() > 0; }
    bool showsSummary() const;
    QString baselineText() const;
    QString approvedText() const;
    QString economiesText() const;
    QString overrunsText() const;
    QString balanceText() const;
    QString balancePercentText() const;
    bool balanceRaises() const;
    bool overLimit() const;

    /// Freezes the bill as the active project's baseline; "Baseline created" once stored.
    Q_INVOKABLE QCoro::QmlTask snapshot();
    Q_INVOKABLE QCoro::QmlTask reset();
    Q_INVOKABLE QCoro::QmlTask deleteRecord(const QString& id);
    /// Gives false, with a message, when the text is not a number: the dialog stays open.
    Q_INVOKABLE QCoro::QmlTask approve(const QString& id, const QString& quantityText);
    /// Gives false, with a message, when the quantity or the price is not a number (an empty
    /// one is 0); an empty description adds nothing and gives true.
    Q_INVOKABLE QCoro::QmlTask addNewPrice(const QString& description, const QString& quantityText,
                                           const QString& unitPriceText,
                                           const QString& justification,
                                           const QString& priceReference);

    QCoro::Task<bool> runSnapshot();
    QCoro::Task<bool> runReset();
    QCoro::Task<bool> runDelete(QString id);
    QCoro::Task<bool> runApprove(QString id, QString quantityText);
    QCoro::Task<bool> runAddNewPrice(QString description, QString quantityText,
                                     QString unitPriceText, QString justification,
                                     QString priceReference);

signals:
    void contextChanged();
    void changed();

private:
    AppLocalizations texts() const;
    QString amount(double value) const;
    QCoro::Task<> load();
    void showRecords();
    void showFailure(const std::exception_ptr& failure) const;
    void showNotANumber() const;

    AppContainer& m_container;
    QPointer<QQuickItem> m_context;
    VariantRecordsModel m_records;
    bool m_ready = false;
};
