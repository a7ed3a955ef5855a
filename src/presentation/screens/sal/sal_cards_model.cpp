/*
 * Turns a list of certificates into the texts of their cards, one value per role. show() hands the
 * list reversed to the keyed base, and itemData() then works out a card's value for the role
 * asked. Language and currency are fetched through callbacks each time a text is built and no
 * finished text is stored here, so refresh() has to follow a switch of either one.
 */
#include "presentation/screens/sal/sal_cards_model.h"

#include "core/utils/number_formatter.h"
#include "presentation/models/row_field_texts.h"

#include <algorithm>

SalCardsModel::SalCardsModel(std::function<AppLocalizations()> texts,
                             std::function<CurrencyType()> currency, QObject* parent)
    : KeyedListModel<Sal, qint64>(parent)
    , m_texts(std::move(texts))
    , m_currency(std::move(currency)) {}

QHash<int, QByteArray> SalCardsModel::roleNames() const {
    return {
        {NumberTextRole, "numberText"},
        {PeriodTextRole, "periodText"},
        {IsSignedRole, "isSigned"},
        {PreviousTextRole, "previousText"},
        {CurrentTextRole, "currentText"},
        {TotalTextRole, "totalText"},
        {DiscountTextRole, "discountText"},
        {WithholdingTextRole, "withholdingText"},
        {NetPayableTextRole, "netPayableText"},
        {RowsTextRole, "rowsText"},
        {ClosedTextRole, "closedText"},
    };
}

void SalCardsModel::show(const QList<Sal>& sals) {
    // Reversing works in place, so it needs a copy of the caller's list. Nothing is sorted:
    // numbers 1, 2, 3 become 3, 2, 1 only because the caller passes them ascending.
    QList<Sal> newestFirst = sals;
    std::reverse(newestFirst.begin(), newestFirst.end());
    updateItems(std::move(newestFirst));
}

QString SalCardsModel::dateText(const QDateTime& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString SalCardsModel::percentText(double percent) {
    return RowFieldTexts::plainWithDecimal(percent) + u'%';
}

QVariant SalCardsModel::itemData(const Sal& sal, int role) const {
    const auto amount = [this](double value) {
        return NumberFormatter::formatCurrency(value, m_currency());
    };
    // A percent of 0 gives an empty text rather than a label with "0.0%", so a card can tell that
    // there is nothing to show.
    const auto share = [this](QStringView key, double percent) {
        return percent > 0.0 ? m_texts().lookup(key) + QStringLiteral(": ") + percentText(percent)
                             : QString();
    };
    switch (role) {
    case NumberTextRole:
        return QStringLiteral("SAL ") + QString::number(sal.salNumber);
    case PeriodTextRole:
        return dateText(sal.periodStart) + QStringLiteral(" — ") + dateText(sal.periodEnd);
    case IsSignedRole:
        return sal.isSigned;
    case PreviousTextRole:
        return amount(sal.previousAmount);
    case CurrentTextRole:
        return amount(sal.currentAmount);
    case TotalTextRole:
        return amount(sal.totalAmount);
    case DiscountTextRole:
        return share(u"discount", sal.discountPercent);
    case WithholdingTextRole:
        return share(u"withholding", sal.withholdingPercent);
    case NetPayableTextRole:
        return amount(sal.netPayable);
    case RowsTextRole:
        return m_texts().count(u"rowCount", sal.rowCount);
    case ClosedTextRole:
        return dateText(sal.closedAt);
    // A role outside the enum gets an invalid QVariant.
    default:
        return {};
    }
}
