#pragma once

#include "data/models/price_list_item_model.h"
#include "domain/entities/price_list_item.h"

struct PriceListItemMapper {
    static PriceListItem toEntity(const PriceListItemModel& model);
    /// Writes the canonical stored texts, whatever form the item was read from.
    static PriceListItemModel toModel(const PriceListItem& item);
};
