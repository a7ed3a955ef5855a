/*
 * Declares the SQLite-backed store of computation rows, which reads a project's rows in one call,
 * places new ones at a given or the next order number, and updates, deletes or replaces them
 * singly or in batches. Each operation is a coroutine that takes its arguments by value, so they
 * live in the coroutine's own frame and stay valid across a suspension even if the caller's
 * originals are gone.
 */
#pragma once

#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/repositories/computation_row_repository.h"

#include <memory>

/// The rows of table computation_rows, through the row's stored record. Holds no cache.
class ComputationRowRepositoryImpl final : public ComputationRowRepository {
public:
    explicit ComputationRowRepositoryImpl(DatabaseHelper& db,
                                          std::shared_ptr<const Clock> clock = systemClock());

    QCoro::Task<QList<ComputationRow>> getAllByProject(QString projectId) override;
    QCoro::Task<> insert(ComputationRow row) override;
    QCoro::Task<ComputationRow> insertAtNextOrderNumber(ComputationRow row) override;
    QCoro::Task<> insertAtOrderNumber(ComputationRow row) override;
    QCoro::Task<QList<ComputationRow>>
    insertAllAtNextOrderNumber(QList<ComputationRow> rows) override;
    QCoro::Task<> insertOrReplace(ComputationRow row) override;
    QCoro::Task<> update(ComputationRow row) override;
    QCoro::Task<> deleteRow(QString rowId) override;
    QCoro::Task<int> getNextOrderNumber(QString projectId) override;
    QCoro::Task<> updateAll(QList<ComputationRow> rows) override;
    QCoro::Task<> updateOrderNumbers(QStringList rowIds) override;
    QCoro::Task<> batchDeleteIds(QStringList rowIds) override;
    QCoro::Task<> replaceLiveRows(QString projectId, QList<ComputationRow> rows) override;

private:
    // Borrowed, not owned: the helper must outlive this object and its unfinished tasks.
    DatabaseHelper& m_db;
    std::shared_ptr<const Clock> m_clock;
};
