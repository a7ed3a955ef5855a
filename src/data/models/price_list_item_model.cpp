/*
 * Builds a price-list item from a stored row, finding every column by name, so the order of the
 * map does not matter.
 */
#include "data/models/price_list_item_model.h"

PriceListItemModel PriceListItemModel::fromMap(const ColumnMap& map) {
    // The initializers must follow the declaration order of the struct. Three texts name their own
    // fallback: a row without unit_type reads as m2, one without item_category as other and one
    // without rental_type as none.
    return PriceListItemModel{
        .itemId = ColumnValues::requiredText(map, QStringLiteral("item_id")),
        .catalogId = ColumnValues::text(map, QStringLiteral("catalog_id")),
        .itemName = ColumnValues::text(map, QStringLiteral("item_name")),
        .description = ColumnValues::text(map, QStringLiteral("description")),
        .unitPrice = ColumnValues::real(map, QStringLiteral("unit_price")),
        .unitType = ColumnValues::text(map, QStringLiteral("unit_type"), QStringLiteral("m2")),
        .itemCategory =
            ColumnValues::text(map, QStringLiteral("item_category"), QStringLiteral("other")),
        .laborPercent = ColumnValues::real(map, QStringLiteral("labor_percent")),
        .materialPercent = ColumnValues::real(map, QStringLiteral("material_percent")),
        .equipmentPercent = ColumnValues::real(map, QStringLiteral("equipment_percent")),
        .overheadPercent = ColumnValues::real(map, QStringLiteral("overhead_percent")),
        .rentalType =
            ColumnValues::text(map, QStringLiteral("rental_type"), QStringLiteral("none")),
        .isSafety = ColumnValues::flag(map, QStringLiteral("is_safety")),
    };
}
