/*
 * Writes and reads single rows of computation_rows with plain SQL on the connection the caller
 * passes in. One function inserts a row from a few values and fills the rest with fixed ones; two
 * others fetch one column of a row by its id, as text or as a number. The table must already
 * exist.
 */
#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <optional>

/// Rows written straight into computation_rows, for the stores that read or move a project's
/// rows without going through the row store.
namespace RowFixture {

inline void insertRow(SQLite::Database& db, const QString& rowId, const QString& projectId,
                      double quantity, double unitPrice,
                      const std::optional<QString>& deletedAt = std::nullopt) {
    // Each row gets order number 0 and length 2.5; columns not named here take the table's
    // defaults.
    SQLite::Statement insert(db, "INSERT INTO computation_rows (row_id, project_id, "
                                 "order_number, description, quantity, unit_price, total, "
                                 "length, is_deleted, deleted_at) "
                                 "VALUES (?, ?, 0, ?, ?, ?, ?, 2.5, ?, ?)");
    insert.bind(1, rowId.toStdString());
    insert.bind(2, projectId.toStdString());
    insert.bind(3, ("row " + rowId).toStdString());
    insert.bind(4, quantity);
    insert.bind(5, unitPrice);
    // The total is worked out here to agree with its factors: quantity 3 at price 2.5 stores 7.5.
    insert.bind(6, quantity * unitPrice);
    insert.bind(7, deletedAt ? 1 : 0);
    // The deleted flag and its time are set together, so a row has both or neither.
    if (deletedAt) {
        insert.bind(8, deletedAt->toStdString());
    } else {
        // Binding without a value stores NULL.
        insert.bind(8);
    }
    insert.exec();
}

/// One column of one row, as text ("" for NULL).
inline QString rowValue(SQLite::Database& db, const QString& rowId, const char* column) {
    // A placeholder can stand for a value but not for a column name, so the name is joined into
    // the statement.
    SQLite::Statement select(db, std::string("SELECT ") + column +
                                     " FROM computation_rows WHERE row_id = ?");
    select.bind(1, rowId.toStdString());
    // A missing row gives the same empty text as a NULL column.
    if (!select.executeStep() || select.getColumn(0).isNull()) {
        return QString();
    }
    return QString::fromStdString(select.getColumn(0).getString());
}

// The row must exist. A NULL column reads as 0.
inline double rowReal(SQLite::Database& db, const QString& rowId, const char* column) {
    SQLite::Statement select(db, std::string("SELECT ") + column +
                                     " FROM computation_rows WHERE row_id = ?");
    select.bind(1, rowId.toStdString());
    select.executeStep();
    return select.getColumn(0).getDouble();
}

} // namespace RowFixture
