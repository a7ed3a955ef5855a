/*
 * Builds a draft model from a stored record and lays it out again as a map. The columns named here
 * are handled directly and the rest go through ProjectColumns, whose read and write work on the
 * same model.
 */
#include "data/models/config_draft_model.h"

#include "data/models/project_columns.h"

ConfigDraftModel ConfigDraftModel::fromMap(const ColumnMap& map) {
    ConfigDraftModel model;
    // The required columns come first, so a record lacking one is refused before the others are
    // read.
    model.draftId = ColumnValues::requiredText(map, QStringLiteral("draft_id"));
    model.status = ColumnValues::requiredText(map, QStringLiteral("status"));
    model.createdAt = ColumnValues::requiredText(map, QStringLiteral("created_at"));
    model.updatedAt = ColumnValues::requiredText(map, QStringLiteral("updated_at"));
    model.lastStep = ColumnValues::text(map, QStringLiteral("last_step"), QStringLiteral("config"));
    model.completedAt = ColumnValues::optionalText(map, QStringLiteral("completed_at"));
    ProjectColumns::read(map, model);
    return model;
}

ColumnMap ConfigDraftModel::toMap() const {
    ColumnMap map;
    map.insert(QStringLiteral("draft_id"), draftId);
    map.insert(QStringLiteral("user_id"), userId);
    map.insert(QStringLiteral("status"), status);
    map.insert(QStringLiteral("last_step"), lastStep);
    ProjectColumns::write(*this, map);
    // The column is put in the map even without a completion time, as NULL.
    map.insert(QStringLiteral("completed_at"), ColumnValues::orNull(completedAt));
    return map;
}
