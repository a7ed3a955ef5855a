/*
 * Reads and writes the project configuration through a DatabaseHelper held by reference, which
 * must outlive this object.
 */
#pragma once

#include "domain/repositories/project_config_repository.h"

class DatabaseHelper;

class ProjectConfigRepositoryImpl final : public ProjectConfigRepository {
public:
    explicit ProjectConfigRepositoryImpl(DatabaseHelper& db)
        : m_db(db) {}

    QCoro::Task<std::optional<ProjectConfig>> load() override;
    QCoro::Task<> save(ProjectConfig config) override;
    /* A conversion that yields a non-finite price refuses the save as a whole. */
    QCoro::Task<> saveWithConvertedPrices(ProjectConfig config,
                                          std::function<double(double)> convertPrice) override;

private:
    DatabaseHelper& m_db;
};
