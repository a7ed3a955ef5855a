#include "domain/usecases/computation/get_all_computation_rows.h"

#include "core/utils/sort_utils.h"

QCoro::Task<QList<ComputationRow>> GetAllComputationRows::call(QString projectId) const {
    co_return SortUtils::sortByCategory(co_await m_repository->getAllByProject(projectId));
}
