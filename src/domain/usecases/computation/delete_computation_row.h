#pragma once

#include "domain/repositories/computation_row_repository.h"

#include <memory>

/// Moves a row to the recycle bin (marks it deleted).
class DeleteComputationRow {
public:
    explicit DeleteComputationRow(std::shared_ptr<ComputationRowRepository> repository)
        : m_repository(std::move(repository)) {}

    QCoro::Task<> call(QString rowId) const { return m_repository->deleteRow(std::move(rowId)); }

private:
    std::shared_ptr<ComputationRowRepository> m_repository;
};
