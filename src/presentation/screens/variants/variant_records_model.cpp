/*
 * Works out a card's texts on demand: itemData derives both differences from the record's two
 * quantities and its unit price, then answers the one role asked for. The currency comes through a
 * callback at every amount instead of being kept here, so a text follows whichever currency is
 * current when the view asks.
 */
#include "presentation/screens/variants/variant_records_model.h"

#include "core/utils/number_formatter.h"
#include "presentation/models/row_field_texts.h"

namespace {
// Zero takes the plus too, and a negative text comes back untouched because its formatter has
// already written the minus.
QString signedText(double value, const QString& text) {
    return value >= 0 ? u'+' + text : text;
}
} // namespace

VariantRecordsModel::VariantRecordsModel(std::function<CurrencyType()> currency, QObject* parent)
    : KeyedListModel<VariantRecord>(parent)
    , m_currency(std::move(currency)) {}

// QML delegates bind to these names, so renaming one here breaks the cards without a compile
// error.
QHash<int, QByteArray> VariantRecordsModel::roleNames() const {
    return {
        {RecordIdRole, "recordId"},
        {DescriptionRole, "description"},
        {IsNewPriceRole, "isNewPrice"},
        {BaselineQuantityTextRole, "baselineQuantityText"},
        {BaselineAmountTextRole, "baselineAmountText"},
        {ApprovedQuantityTextRole, "approvedQuantityText"},
        {ApprovedAmountTextRole, "approvedAmountText"},
        {DifferenceQuantityTextRole, "differenceQuantityText"},
        {DifferenceAmountTextRole, "differenceAmountText"},
        {DifferenceToneRole, "differenceTone"},
        {JustificationRole, "justification"},
        {ApprovedQuantityInputRole, "approvedQuantityInput"},
    };
}

QVariant VariantRecordsModel::itemData(const VariantRecord& record, int role) const {
    const auto amount = [this](double value) {
        return NumberFormatter::formatCurrency(value, m_currency());
    };
    const double delta = record.approvedQuantity - record.baselineQuantity;
    // Both sides share the record's one unit price: baseline 10, approved 12 and price 5 give a
    // delta of 2 and an amount of 10.
    const double deltaAmount = delta * record.unitPrice;
    switch (role) {
    case RecordIdRole:
        return record.id;
    case DescriptionRole:
        return record.description;
    case IsNewPriceRole:
        return record.isNewPrice;
    case BaselineQuantityTextRole:
        return NumberFormatter::formatQuantity(record.baselineQuantity);
    case BaselineAmountTextRole:
        return amount(record.baselineQuantity * record.unitPrice);
    case ApprovedQuantityTextRole:
        return NumberFormatter::formatQuantity(record.approvedQuantity);
    case ApprovedAmountTextRole:
        return amount(record.approvedQuantity * record.unitPrice);
    case DifferenceQuantityTextRole:
        return signedText(delta, NumberFormatter::formatQuantity(delta));
    case DifferenceAmountTextRole:
        return signedText(deltaAmount, amount(deltaAmount));
    case DifferenceToneRole:
        // The tone follows the quantity, not the amount, so a record with price 0 still shows its
        // direction.
        return delta > 0 ? QStringLiteral("up")
                         : (delta < 0 ? QStringLiteral("down") : QStringLiteral("same"));
    case JustificationRole:
        return record.justificationNote;
    case ApprovedQuantityInputRole:
        return RowFieldTexts::plainWithDecimal(record.approvedQuantity);
    default:
        return {};
    }
}
