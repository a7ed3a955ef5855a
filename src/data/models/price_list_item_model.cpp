#include "data/models/price_list_item_model.h"

PriceListItemModel PriceListItemModel::fromMap(const ColumnMap& map) {
    const QVariant safety = map.value(QStringLiteral("is_safety"));
    return PriceListItemModel{
        .itemId = map.requiredText(QStringLiteral("item_id")),
        .catalogId = map.text(QStringLiteral("catalog_id")),
        .itemName = map.text(QStringLiteral("item_name")),
        .description = map.text(QStringLiteral("description")),
        .unitPrice = map.real(QStringLiteral("unit_price")),
        .unitType = map.text(QStringLiteral("unit_type"), QStringLiteral("m2")),
        .itemCategory = map.text(QStringLiteral("item_category"), QStringLiteral("other")),
        .laborPercent = map.real(QStringLiteral("labor_percent")),
        .materialPercent = map.real(QStringLiteral("material_percent")),
        .equipmentPercent = map.real(QStringLiteral("equipment_percent")),
        .overheadPercent = map.real(QStringLiteral("overhead_percent")),
        .rentalType = map.text(QStringLiteral("rental_type"), QStringLiteral("none")),
        .isSafety = safety.typeId() == QMetaType::LongLong && safety.toLongLong() == 1,
    };
}
