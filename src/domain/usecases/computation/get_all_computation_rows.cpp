#include "domain/usecases/computation/get_all_computation_rows.h"

QCoro::Task<QList<ComputationRow>> GetAllComputationRows::call(QString projectId) const {
    // The store gives them by order number: the order the surveyor left them in.
    auto loading = m_repository->getAllByProject(std::move(projectId));
    co_return co_await loading;
}
