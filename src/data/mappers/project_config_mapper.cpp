/*
 * Converts a stored project configuration to its entity and back, leaving the shared fields to
 * ProjectFields.
 */
#include "data/mappers/project_config_mapper.h"

#include "data/mappers/project_fields.h"

ProjectConfig ProjectConfigMapper::toEntity(const ProjectConfigModel& model) {
    ProjectConfig config;
    config.projectId = model.projectId;
    ProjectFields::toEntity(model, config);
    // Taken once, so two unreadable stamps in one record get the same time.
    const QDateTime now = QDateTime::currentDateTime();
    config.createdAt = ProjectFields::lenientTime(model.createdAt).value_or(now);
    config.updatedAt = ProjectFields::lenientTime(model.updatedAt).value_or(now);
    return config;
}

ProjectConfigModel ProjectConfigMapper::toModel(const ProjectConfig& config) {
    ProjectConfigModel model;
    model.projectId = config.projectId;
    // Also writes the creation and save texts, so they are not set here.
    ProjectFields::toModel(config, model);
    return model;
}
