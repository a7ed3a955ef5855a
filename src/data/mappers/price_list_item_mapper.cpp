/*
 * Copies a price list item between its stored record and its entity, field by field. Unit,
 * category and rental type are texts in the record and enumerations in the entity, so fromString
 * converts them on reading and toString on writing; the rest passes through unchanged.
 */
#include "data/mappers/price_list_item_mapper.h"

PriceListItem PriceListItemMapper::toEntity(const PriceListItemModel& model) {
    // Designated initializers must follow the member order of the struct being built, and the two
    // types differ: catalogId comes after category here but right after the identifier in toModel.
    return PriceListItem{
        .id = model.itemId,
        .itemName = model.itemName,
        .description = model.description,
        .unitPrice = model.unitPrice,
        .unitType = fromString<UnitType>(model.unitType),
        .category = fromString<ItemCategory>(model.itemCategory),
        .catalogId = model.catalogId,
        .laborPercent = model.laborPercent,
        .materialPercent = model.materialPercent,
        .equipmentPercent = model.equipmentPercent,
        .overheadPercent = model.overheadPercent,
        .rentalType = fromString<RentalType>(model.rentalType),
        .isSafety = model.isSafety,
    };
}

PriceListItemModel PriceListItemMapper::toModel(const PriceListItem& item) {
    return PriceListItemModel{
        .itemId = item.id,
        .catalogId = item.catalogId,
        .itemName = item.itemName,
        .description = item.description,
        .unitPrice = item.unitPrice,
        .unitType = toString(item.unitType),
        .itemCategory = toString(item.category),
        .laborPercent = item.laborPercent,
        .materialPercent = item.materialPercent,
        .equipmentPercent = item.equipmentPercent,
        .overheadPercent = item.overheadPercent,
        .rentalType = toString(item.rentalType),
        .isSafety = item.isSafety,
    };
}
