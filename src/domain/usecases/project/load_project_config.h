/*
 * Forwards a load request to the shared configuration repository and gives back its task
 * unchanged, so an empty result or a failure reaches the caller.
 */
#pragma once

#include "domain/repositories/project_config_repository.h"

#include <memory>

/// The configuration record the active project starts from.
class LoadProjectConfig {
public:
    explicit LoadProjectConfig(std::shared_ptr<ProjectConfigRepository> repository)
        : m_repository(std::move(repository)) {}

    QCoro::Task<std::optional<ProjectConfig>> call() { return m_repository->load(); }

private:
    std::shared_ptr<ProjectConfigRepository> m_repository;
};
