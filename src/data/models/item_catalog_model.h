#pragma once

#include "data/database/column_map.h"
#include "data/database/column_values.h"

#include <QString>

/// The stored columns of a catalogue record (table item_catalogs).
struct ItemCatalogModel {
    QString catalogId;
    QString catalogName;
    QString catalogDescription;
    qint64 isPreloaded = 0;
    QString createdAt;
    QString updatedAt;

    /// Only the identifier is required (std::runtime_error without it).
    static ItemCatalogModel fromMap(const ColumnMap& map);
};
