#pragma once

#include "domain/repositories/computation_row_repository.h"

#include <memory>

/// Numbers the given rows 1, 2, ... in the given order and stores those numbers in one
/// transaction; no other column is written. Rows of the project that are not in the list keep
/// their numbers.
class ReorderComputationRows {
public:
    explicit ReorderComputationRows(std::shared_ptr<ComputationRowRepository> repository)
        : m_repository(std::move(repository)) {}

    /// The renumbered rows.
    QCoro::Task<QList<ComputationRow>> call(QList<ComputationRow> rows) const;

private:
    std::shared_ptr<ComputationRowRepository> m_repository;
};
