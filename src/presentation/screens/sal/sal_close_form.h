#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/clock.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>

/// What the closing dialog holds: the period, the discount and withholding as typed, the notes,
/// and the net payable they give on the uncovered amount. A percent is read with either decimal
/// separator ("0,5" is 0.5); an empty field is 0; a text that is no number, or a number outside
/// 0 to 100, is refused and the dialog says so.
class SalCloseForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The certificate screen's controller gives its form")
    /// "dd/MM/yyyy", and the ISO day the pickers open on.
    Q_PROPERTY(QString startText READ startText NOTIFY periodChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY periodChanged)
    Q_PROPERTY(QString startIso READ startIso NOTIFY periodChanged)
    Q_PROPERTY(QString endIso READ endIso NOTIFY periodChanged)
    Q_PROPERTY(QString discountText READ discountText WRITE setDiscountText NOTIFY inputChanged)
    Q_PROPERTY(
        QString withholdingText READ withholdingText WRITE setWithholdingText NOTIFY inputChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY inputChanged)
    /// The net payable of the typed percents, "—" while one is refused.
    Q_PROPERTY(QString netPayableText READ netPayableText NOTIFY inputChanged)
    /// Why the last confirmation was refused, naming the first field still refused; "" once
    /// both fields hold valid percents.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
public:
    SalCloseForm(std::shared_ptr<const Clock> clock, std::function<AppLocalizations()> texts,
                 std::function<CurrencyType()> currency, QObject* parent = nullptr);

    /// The defaults for closing `amount`: from 30 days ago to now, no discount, 0.5 %
    /// withholding, no notes.
    void reset(double amount);

    QString startText() const;
    QString endText() const;
    QString startIso() const { return m_start.date().toString(Qt::ISODate); }
    QString endIso() const { return m_end.date().toString(Qt::ISODate); }
    QDateTime periodStart() const { return m_start; }
    QDateTime periodEnd() const { return m_end; }
    QString discountText() const { return m_discountText; }
    void setDiscountText(const QString& text);
    QString withholdingText() const { return m_withholdingText; }
    void setWithholdingText(const QString& text);
    QString notes() const { return m_notes; }
    void setNotes(const QString& notes);
    QString netPayableText() const;
    QString error() const { return m_error; }

    /// A picked day (ISO text) replaces the date, at its midnight; nothing keeps the start
    /// before the end.
    Q_INVOKABLE void pickStart(const QString& isoDate);
    Q_INVOKABLE void pickEnd(const QString& isoDate);
    /// Checks both percents; on a refusal sets the error and gives false.
    Q_INVOKABLE bool accept();

    /// A typed percent: "" is 0; none for a text that is no number or lies outside 0..100.
    static std::optional<double> readPercent(const QString& text);
    /// Both percents once accepted.
    double discountPercent() const { return readPercent(m_discountText).value_or(0.0); }
    double withholdingPercent() const { return readPercent(m_withholdingText).value_or(0.0); }
    /// The notes without their surrounding blanks.
    QString trimmedNotes() const { return m_notes.trimmed(); }

signals:
    void periodChanged();
    void inputChanged();
    void errorChanged();

private:
    void setError(const QString& error);
    /// The refusal of the first field whose percent is refused; "" when none is.
    QString refusal() const;
    void followInput();

    std::shared_ptr<const Clock> m_clock;
    std::function<AppLocalizations()> m_texts;
    std::function<CurrencyType()> m_currency;
    double m_amount = 0.0;
    QDateTime m_start;
    QDateTime m_end;
    QString m_discountText;
    QString m_withholdingText;
    QString m_notes;
    QString m_error;
};
