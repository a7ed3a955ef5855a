/*
 * Gives each row its position as its number, then sends the identifiers alone to the store.
 */
#include "domain/usecases/computation/reorder_computation_rows.h"

QCoro::Task<QList<ComputationRow>> ReorderComputationRows::call(QList<ComputationRow> rows) const {
    QStringList rowIds;
    rowIds.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Position 0 becomes number 1, matching the identifier's place in rowIds.
        rows[i].orderNumber = static_cast<int>(i + 1);
        rowIds.append(rows.at(i).id);
    }
    auto stored = m_repository->updateOrderNumbers(std::move(rowIds));
    co_await stored;
    co_return rows;
}
