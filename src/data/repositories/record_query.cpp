/*
 * Turns a Select into SQL text, binds its values and collects the matching rows, and writes single
 * records through ColumnValues.
 */
#include "data/repositories/record_query.h"

#include <SQLiteCpp/Statement.h>

QList<ColumnMap> RecordQuery::select(SQLite::Database& db, const Select& query) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(query.columns, query.table);
    if (!query.where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + query.where;
    }
    if (!query.orderBy.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + query.orderBy;
    }
    if (query.limit > 0) {
        sql += QStringLiteral(" LIMIT %1").arg(query.limit);
    }
    SQLite::Statement statement(db, sql.toStdString());
    // SQLite counts parameters from 1, so args.at(0) goes to the first question mark.
    for (int i = 0; i < query.args.size(); ++i) {
        SqlValues::bind(statement, i + 1, query.args.at(i));
    }
    QList<ColumnMap> records;
    while (statement.executeStep()) {
        records.append(ColumnValues::currentRecord(statement));
    }
    return records;
}

void RecordQuery::insertOrReplace(SQLite::Database& db, const QString& table,
                                  const ColumnMap& record) {
    // REPLACE removes the old row first, so a column missing from the record does not keep its
    // former value.
    ColumnValues::write(
        db,
        ColumnValues::insertSql("INSERT OR REPLACE", table.toUtf8().constData(), record.names()),
        record);
}
