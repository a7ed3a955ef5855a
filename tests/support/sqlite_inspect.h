#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <SQLiteCpp/Database.h>

/// Reads a file's structure back for comparison: one "name TYPE notnull default pk" text per
/// column, in column order, per table.
namespace SqliteInspect {

struct Column {
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue; // as SQLite keeps it: "''", "0.0", "'m2'", empty for none
    bool primaryKey = false;

    QString describe() const;
    bool operator==(const Column&) const = default;
};

QStringList tables(SQLite::Database& db);
QStringList indexes(SQLite::Database& db);
QList<Column> columns(SQLite::Database& db, const QString& table);
int userVersion(SQLite::Database& db);
int count(SQLite::Database& db, const QString& sql);

} // namespace SqliteInspect
