#include "domain/usecases/computation/get_all_computation_rows.h"

#include "core/utils/sort_utils.h"

QCoro::Task<QList<ComputationRow>> GetAllComputationRows::call(QString projectId) const {
    auto loading = m_repository->getAllByProject(std::move(projectId));
    QList<ComputationRow> rows = co_await loading;
    co_return SortUtils::sortByCategory(std::move(rows));
}
