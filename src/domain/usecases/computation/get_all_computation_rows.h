#pragma once

#include "domain/repositories/computation_row_repository.h"

#include <memory>

/// The project's live rows in the order they were stored in, by order number: the sheet reopens
/// as it was left. The sorts and the grouping by section arrange it when asked.
class GetAllComputationRows {
public:
    explicit GetAllComputationRows(std::shared_ptr<ComputationRowRepository> repository)
        : m_repository(std::move(repository)) {}

    QCoro::Task<QList<ComputationRow>> call(QString projectId) const;

private:
    std::shared_ptr<ComputationRowRepository> m_repository;
};
