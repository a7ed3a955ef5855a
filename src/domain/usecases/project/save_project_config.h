/*
 * Copies the configuration with the clock's current time and hands the copy to the repository.
 */
#pragma once

#include "core/utils/clock.h"
#include "domain/repositories/project_config_repository.h"

#include <memory>

/// Stores the open project's configuration, stamped as saved now.
class SaveProjectConfig {
public:
    explicit SaveProjectConfig(std::shared_ptr<ProjectConfigRepository> repository,
                               std::shared_ptr<const Clock> clock = systemClock())
        : m_repository(std::move(repository))
        , m_clock(std::move(clock)) {}

    // The updatedAt passed in is replaced. The caller's own configuration keeps its old time, so
    // reload it if the new one matters.
    QCoro::Task<> call(ProjectConfig config) {
        return m_repository->save(config.copyWith({.updatedAt = m_clock->now()}));
    }

private:
    std::shared_ptr<ProjectConfigRepository> m_repository;
    std::shared_ptr<const Clock> m_clock;
};
