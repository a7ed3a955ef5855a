/*
 * Holds the input of the closing dialog and works out the net payable from it. reset() must run
 * before each opening, as it takes the amount to certify and puts the defaults back. The percents
 * stay as typed text and are parsed by readPercent() whenever a number is needed, so the preview,
 * the check in accept() and the values finally read share one rule. accept() comes before the
 * percents are used, because discountPercent() and withholdingPercent() read a refused text as 0.
 */
#include "presentation/screens/sal/sal_close_form.h"

#include "core/utils/number_formatter.h"
#include "domain/contract/sal_amounts.h"
#include "presentation/screens/sal/sal_cards_model.h"

#include <cmath>

SalCloseForm::SalCloseForm(std::shared_ptr<const Clock> clock,
                           std::function<AppLocalizations()> texts,
                           std::function<CurrencyType()> currency, QObject* parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_texts(std::move(texts))
    , m_currency(std::move(currency)) {
    // Gives the period and both percents a value before the first binding reads them; the clock is
    // used here already, so it must not be null.
    reset(0.0);
}

void SalCloseForm::reset(double amount) {
    m_amount = amount;
    m_end = m_clock->now();
    // The time of day is kept: an end of 31/01 at 10:00 gives a start of 01/01 at 10:00.
    m_start = m_end.addDays(-30);
    m_discountText = QStringLiteral("0");
    m_withholdingText = QStringLiteral("0.5");
    m_notes.clear();
    setError({});
    emit periodChanged();
    emit inputChanged();
}

QString SalCloseForm::startText() const {
    return SalCardsModel::dateText(m_start);
}

QString SalCloseForm::endText() const {
    return SalCardsModel::dateText(m_end);
}

void SalCloseForm::setDiscountText(const QString& text) {
    if (m_discountText != text) {
        m_discountText = text;
        // The error is brought up to date before inputChanged goes out, so its listeners see text
        // and error in agreement.
        followInput();
        emit inputChanged();
    }
}

void SalCloseForm::setWithholdingText(const QString& text) {
    if (m_withholdingText != text) {
        m_withholdingText = text;
        followInput();
        emit inputChanged();
    }
}

void SalCloseForm::followInput() {
    // A refusal shown stays only while a field still holds a refused percent.
    if (!m_error.isEmpty()) {
        setError(refusal());
    }
}

void SalCloseForm::setNotes(const QString& notes) {
    if (m_notes != notes) {
        m_notes = notes;
        emit inputChanged();
    }
}

void SalCloseForm::setError(const QString& error) {
    if (m_error != error) {
        m_error = error;
        emit errorChanged();
    }
}

std::optional<double> SalCloseForm::readPercent(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return 0.0;
    }
    const std::optional<double> value = NumberFormatter::parseFormatted(text.trimmed());
    // NaN would slip through both range comparisons, which are false for it, so finiteness is
    // tested first. The limits themselves are accepted: 0 and 100 pass, 100.5 does not.
    if (!value || !std::isfinite(*value) || *value < 0.0 || *value > 100.0) {
        return std::nullopt;
    }
    return value;
}

QString SalCloseForm::netPayableText() const {
    const std::optional<double> discount = readPercent(m_discountText);
    const std::optional<double> withholding = readPercent(m_withholdingText);
    if (!discount || !withholding) {
        return QStringLiteral("—");
    }
    const SalAmounts amounts = SalAmounts::of(0.0, m_amount, *discount, *withholding);
    return NumberFormatter::formatCurrency(amounts.netPayable, m_currency());
}

// A text that is no ISO date leaves the former start in place and sends no signal.
void SalCloseForm::pickStart(const QString& isoDate) {
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (day.isValid()) {
        m_start = day.startOfDay();
        emit periodChanged();
    }
}

void SalCloseForm::pickEnd(const QString& isoDate) {
    const QDate day = QDate::fromString(isoDate, Qt::ISODate);
    if (day.isValid()) {
        m_end = day.startOfDay();
        emit periodChanged();
    }
}

QString SalCloseForm::refusal() const {
    const AppLocalizations tr = m_texts();
    // The order decides which field is named: with both percents refused, the message speaks of
    // the discount.
    for (const auto& [key, text] :
         {std::pair{u"discount", m_discountText}, std::pair{u"withholding", m_withholdingText}}) {
        if (!readPercent(text)) {
            return AppLocalizations::fill(tr.lookup(u"salPercentInvalid"),
                                          {{u"{field}", tr.lookup(key)}});
        }
    }
    return {};
}

bool SalCloseForm::accept() {
    setError(refusal());
    return m_error.isEmpty();
}
