/*
 * Declares the zone repository, which lists and stores zones through a DatabaseHelper that must
 * outlive it.
 */
#pragma once

#include "domain/repositories/zone_repository.h"

class DatabaseHelper;

class ZoneRepositoryImpl final : public ZoneRepository {
public:
    explicit ZoneRepositoryImpl(DatabaseHelper& db)
        : m_db(db) {}

    QCoro::Task<QList<Zone>> getAllByProject(QString projectId) override;
    QCoro::Task<> insert(Zone zone) override;

private:
    DatabaseHelper& m_db;
};
