#include "domain/usecases/computation/get_all_computation_rows.h"

#include "core/utils/sort_utils.h"

QCoro::Task<QList<ComputationRow>> GetAllComputationRows::call(QString projectId) const {
    auto rows = m_repository->getAllByProject(std::move(projectId));
    co_return SortUtils::sortByCategory(co_await rows);
}
