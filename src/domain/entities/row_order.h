#pragma once

#include "domain/entities/computation_row.h"

#include <QList>

/// A sheet's rows are numbered 1..n by their position in it, with no gaps. The sheet, its sorts
/// and the store all number rows by this one rule.
namespace RowOrder {

/// The order number of the row at `position` (0-based).
constexpr int numberAt(qsizetype position) {
    return static_cast<int>(position + 1);
}

/// The rows in the same order, each numbered by its position; nothing else changes.
inline QList<ComputationRow> renumbered(QList<ComputationRow> rows) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].orderNumber = numberAt(i);
    }
    return rows;
}

} // namespace RowOrder
