/*
 * Filters the price list down to the items the picker shows and turns each one into display texts
 * when the view asks for a role. The filtered copy goes to the keyed base model, while the
 * currency is kept beside the items because it shapes the price text without being part of an
 * item.
 */
#include "presentation/screens/sheet/price_list_items_model.h"

#include "core/enums/unit_type.h"
#include "core/utils/number_formatter.h"
#include "presentation/screens/sheet/sheet_choices.h"

QHash<int, QByteArray> PriceListItemsModel::roleNames() const {
    return {{itemIdRole, "itemId"},
            {nameRole, "name"},
            {descriptionLineRole, "descriptionLine"},
            {priceTextRole, "priceText"},
            {unitTextRole, "unitText"},
            {dotColorRole, "dotColor"}};
}

// Expects the search text already lower-cased, which show does once for the whole list; a capital
// letter in it would match nothing. An empty search passes every item of the category.
bool PriceListItemsModel::passes(const PriceListItem& item, std::optional<ItemCategory> category,
                                 const QString& lowerSearch) {
    if (category && item.category != *category) {
        return false;
    }
    return lowerSearch.isEmpty() || item.itemName.toLower().contains(lowerSearch) ||
           item.description.toLower().contains(lowerSearch);
}

void PriceListItemsModel::show(const QList<PriceListItem>& items,
                               std::optional<ItemCategory> category, const QString& search,
                               CurrencyType currency) {
    const int former = count();
    const QString lower = search.toLower();
    QList<PriceListItem> shown;
    for (const PriceListItem& item : items) {
        if (passes(item, category, lower)) {
            shown.append(item);
        }
    }
    // A currency switch leaves the items themselves equal, so the price texts are refreshed
    // explicitly. The new currency is stored first because itemData formats with it.
    if (currency != m_currency) {
        m_currency = currency;
        refreshAll({priceTextRole});
    }
    updateItems(std::move(shown));
    if (count() != former) {
        emit countChanged();
    }
}

QVariant PriceListItemsModel::itemData(const PriceListItem& item, int role) const {
    switch (role) {
    case itemIdRole:
        return item.id;
    case Qt::DisplayRole:
    case nameRole:
        return item.displayName();
    case descriptionLineRole:
        return item.description.isEmpty() || item.description == item.itemName ? QString()
                                                                               : item.description;
    case priceTextRole:
        return NumberFormatter::formatValue(m_currency, item.unitPrice);
    case unitTextRole:
        return QStringLiteral("/ ") + label(item.unitType);
    case dotColorRole:
        return SheetChoices::sectionColor(toString(item.category));
    default:
        return {};
    }
}
