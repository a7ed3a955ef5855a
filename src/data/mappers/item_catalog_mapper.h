/*
 * Turns a stored catalogue record into its entity, carrying over only identifier and name.
 */
#pragma once

#include "data/models/item_catalog_model.h"
#include "domain/entities/item_catalog.h"

struct ItemCatalogMapper {
    static ItemCatalog toEntity(const ItemCatalogModel& model) {
        return ItemCatalog{.id = model.catalogId, .name = model.catalogName};
    }
};
