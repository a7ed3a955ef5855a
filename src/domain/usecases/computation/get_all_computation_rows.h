#pragma once

#include "domain/repositories/computation_row_repository.h"

#include <memory>

/// The project's live rows in the sheet's display order: demolition, new construction, then
/// free notes, each by order number.
class GetAllComputationRows {
public:
    explicit GetAllComputationRows(std::shared_ptr<ComputationRowRepository> repository)
        : m_repository(std::move(repository)) {}

    QCoro::Task<QList<ComputationRow>> call(QString projectId) const;

private:
    std::shared_ptr<ComputationRowRepository> m_repository;
};
