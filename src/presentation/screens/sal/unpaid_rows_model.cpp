/*
 * Gives each unpaid row's description and its total in the current currency, reading both through
 * the shared row pointer when asked, so no text is kept here and refresh() is enough after a
 * currency switch.
 */
#include "presentation/screens/sal/unpaid_rows_model.h"

#include "core/utils/number_formatter.h"

UnpaidRowsModel::UnpaidRowsModel(std::function<CurrencyType()> currency, QObject* parent)
    : KeyedListModel<SharedRowList::RowPointer>(parent)
    , m_currency(std::move(currency)) {}

QHash<int, QByteArray> UnpaidRowsModel::roleNames() const {
    return {{DescriptionRole, "description"}, {AmountTextRole, "amountText"}};
}

QVariant UnpaidRowsModel::itemData(const SharedRowList::RowPointer& row, int role) const {
    switch (role) {
    case DescriptionRole:
        return row->description;
    case AmountTextRole:
        return NumberFormatter::formatCurrency(row->total(), m_currency());
    default:
        return {};
    }
}
