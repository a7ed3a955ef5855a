#include "data/models/config_draft_model.h"

#include "data/models/project_columns.h"

ConfigDraftModel ConfigDraftModel::fromMap(const ColumnMap& map) {
    ConfigDraftModel model;
    model.draftId = map.requiredText(QStringLiteral("draft_id"));
    model.status = map.requiredText(QStringLiteral("status"));
    model.createdAt = map.requiredText(QStringLiteral("created_at"));
    model.updatedAt = map.requiredText(QStringLiteral("updated_at"));
    model.lastStep = map.text(QStringLiteral("last_step"), QStringLiteral("config"));
    model.completedAt = map.optionalText(QStringLiteral("completed_at"));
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
    map.insert(QStringLiteral("completed_at"), ProjectColumns::nullable(completedAt));
    return map;
}
