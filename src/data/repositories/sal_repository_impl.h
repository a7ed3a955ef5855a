/*
 * Declares the certificate repository: simple reads and inserts beside close, which bills and
 * stamps a project's rows in one transaction of the borrowed DatabaseHelper.
 */
#pragma once

#include "domain/repositories/sal_repository.h"

class DatabaseHelper;

class SalRepositoryImpl final : public SalRepository {
public:
    explicit SalRepositoryImpl(DatabaseHelper& db)
        : m_db(db) {}

    QCoro::Task<QList<Sal>> getAllByProject(QString projectId) override;
    QCoro::Task<qint64> insert(Sal sal) override;
    QCoro::Task<int> getNextSalNumber(QString projectId) override;
    QCoro::Task<Sal> close(Closing closing) override;

private:
    DatabaseHelper& m_db;
};
