#include "domain/usecases/computation/reorder_computation_rows.h"

#include "domain/entities/row_order.h"

QCoro::Task<QList<ComputationRow>> ReorderComputationRows::call(QList<ComputationRow> rows) const {
    QStringList rowIds;
    rowIds.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].orderNumber = RowOrder::numberAt(i);
        rowIds.append(rows.at(i).id);
    }
    auto stored = m_repository->updateOrderNumbers(std::move(rowIds));
    co_await stored;
    co_return rows;
}
