#include "domain/usecases/computation/reorder_computation_rows.h"

QCoro::Task<QList<ComputationRow>> ReorderComputationRows::call(QList<ComputationRow> rows) const {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].orderNumber = static_cast<int>(i + 1);
    }
    auto stored = m_repository->updateAll(rows);
    co_await stored;
    co_return rows;
}
