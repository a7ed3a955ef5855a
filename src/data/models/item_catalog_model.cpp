#include "data/models/item_catalog_model.h"

ItemCatalogModel ItemCatalogModel::fromMap(const ColumnMap& map) {
    return ItemCatalogModel{
        .catalogId = map.requiredText(QStringLiteral("catalog_id")),
        .catalogName = map.text(QStringLiteral("catalog_name")),
        .catalogDescription = map.text(QStringLiteral("catalog_description")),
        .isPreloaded = map.integer(QStringLiteral("is_preloaded")),
        .createdAt = map.text(QStringLiteral("created_at")),
        .updatedAt = map.text(QStringLiteral("updated_at")),
    };
}
