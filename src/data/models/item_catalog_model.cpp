/*
 * Builds a catalogue model from a stored record without interpreting it: is_preloaded stays an
 * integer and both stamps stay text, so a malformed time does not stop the read.
 */
#include "data/models/item_catalog_model.h"

ItemCatalogModel ItemCatalogModel::fromMap(const ColumnMap& map) {
    return ItemCatalogModel{
        .catalogId = ColumnValues::requiredText(map, QStringLiteral("catalog_id")),
        .catalogName = ColumnValues::text(map, QStringLiteral("catalog_name")),
        .catalogDescription = ColumnValues::text(map, QStringLiteral("catalog_description")),
        .isPreloaded = ColumnValues::integer(map, QStringLiteral("is_preloaded")),
        .createdAt = ColumnValues::text(map, QStringLiteral("created_at")),
        .updatedAt = ColumnValues::text(map, QStringLiteral("updated_at")),
    };
}
