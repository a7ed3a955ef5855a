#pragma once

#include "data/database/column_map.h"
#include "data/database/column_values.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <SQLiteCpp/Database.h>

/// The plain statements the stores build from a table, a condition with bound arguments, an
/// order and a limit. Table, column and condition texts come from the stores' own code only;
/// every value is bound.
namespace RecordQuery {

struct Select {
    QString table;
    QString columns = QStringLiteral("*");
    QString where = QString();
    QVariantList args = QVariantList();
    QString orderBy = QString();
    int limit = 0;
};

QList<ColumnMap> select(SQLite::Database& db, const Select& query);

/// Inserts the record, replacing one with the same primary key.
void insertOrReplace(SQLite::Database& db, const QString& table, const ColumnMap& record);

} // namespace RecordQuery
