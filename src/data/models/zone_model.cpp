/*
 * Converts a zone record to and from its columns, reading by name and writing in the order of
 * columns().
 */
#include "data/models/zone_model.h"

#include "data/database/column_values.h"

using namespace ColumnValues;

const QStringList& ZoneModel::columns() {
    static const QStringList names{
        QStringLiteral("zone_id"), QStringLiteral("project_id"),  QStringLiteral("name"),
        QStringLiteral("floor"),   QStringLiteral("description"), QStringLiteral("created_at"),
    };
    return names;
}

ZoneModel ZoneModel::fromMap(const ColumnMap& map) {
    return {
        .zoneId = requiredText(map, u"zone_id"),
        .projectId = requiredText(map, u"project_id"),
        .name = text(map, u"name"),
        .floor = text(map, u"floor"),
        .description = text(map, u"description"),
        .createdAt = text(map, u"created_at"),
    };
}

ColumnMap ZoneModel::toMap() const {
    // The six values match the six names by position, and all are texts, so a swapped pair would
    // compile and store values under the wrong columns.
    return ColumnMap(columns(), {zoneId, projectId, name, floor, description, createdAt});
}
