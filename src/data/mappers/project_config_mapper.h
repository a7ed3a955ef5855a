#pragma once

#include "data/models/project_config_model.h"
#include "domain/entities/project_config.h"

struct ProjectConfigMapper {
    /// Times that do not parse read as the current time; the project date as none.
    static ProjectConfig toEntity(const ProjectConfigModel& model);
    static ProjectConfigModel toModel(const ProjectConfig& config);
};
