#pragma once

#include "domain/repositories/computation_row_repository.h"

#include <memory>

/// Writes every field of a row back to the store.
class UpdateComputationRow {
public:
    explicit UpdateComputationRow(std::shared_ptr<ComputationRowRepository> repository)
        : m_repository(std::move(repository)) {}

    QCoro::Task<> call(ComputationRow row) const { return m_repository->update(std::move(row)); }

private:
    std::shared_ptr<ComputationRowRepository> m_repository;
};
