#pragma once

#include "data/models/config_draft_model.h"
#include "domain/entities/config_draft.h"

struct ConfigDraftMapper {
    /// A creation or save time that does not parse makes the record unreadable
    /// (std::runtime_error); the project date and completion time fall back to none.
    static ConfigDraft toEntity(const ConfigDraftModel& model);
    static ConfigDraftModel toModel(const ConfigDraft& draft);
};
