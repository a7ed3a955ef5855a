#pragma once

#include "domain/entities/project_config.h"

#include <optional>

/// The active project: the configuration every sheet, total and document works from.
struct ProjectConfigState {
    ProjectConfig config{};
    /// True while the start load or a currency switch runs.
    bool isLoading = false;

    struct Changes {
        std::optional<bool> isLoading{};
    };
    /// The configuration is always carried over; a new one makes a new state.
    ProjectConfigState copyWith(Changes changes) const {
        return ProjectConfigState{.config = config,
                                  .isLoading = changes.isLoading.value_or(isLoading)};
    }
};
