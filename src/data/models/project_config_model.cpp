/*
 * Converts a configuration record to and from its columns, adding to ProjectColumns only what each
 * direction leaves out.
 */
#include "data/models/project_config_model.h"

#include "data/models/project_columns.h"

ProjectConfigModel ProjectConfigModel::fromMap(const ColumnMap& map) {
    ProjectConfigModel model;
    model.projectId = ColumnValues::requiredText(map, QStringLiteral("project_id"));
    model.createdAt = ColumnValues::text(map, QStringLiteral("created_at"));
    model.updatedAt = ColumnValues::text(map, QStringLiteral("updated_at"));
    ProjectColumns::read(map, model);
    return model;
}

ColumnMap ProjectConfigModel::toMap() const {
    ColumnMap map;
    // These two go in first because ProjectColumns::write continues the column order from country.
    map.insert(QStringLiteral("project_id"), projectId);
    map.insert(QStringLiteral("user_id"), userId);
    ProjectColumns::write(*this, map);
    return map;
}
