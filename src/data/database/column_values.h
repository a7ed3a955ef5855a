#pragma once

#include "data/database/column_map.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <optional>
#include <string>

/// Readers of one stored record's columns held in a column map, by the rules of ColumnReader,
/// and the writers' helpers shared by the storage models.
namespace ColumnValues {

std::optional<QString> optionalText(const ColumnMap& map, QStringView column);
QString text(const ColumnMap& map, QStringView column, const QString& fallback = {});
/// Refuses a missing or NULL column as well.
QString requiredText(const ColumnMap& map, QStringView column);
std::optional<double> optionalReal(const ColumnMap& map, QStringView column);
double real(const ColumnMap& map, QStringView column, double fallback = 0.0);
std::optional<qint64> optionalInteger(const ColumnMap& map, QStringView column);
qint64 integer(const ColumnMap& map, QStringView column, qint64 fallback = 0);
qint64 requiredInteger(const ColumnMap& map, QStringView column);
/// Only 1 is true: a damaged 2 must not read as a set flag.
bool flag(const ColumnMap& map, QStringView column);

QVariant orNull(const std::optional<QString>& value);
QVariant orNull(const std::optional<double>& value);
QVariant orNull(const std::optional<qint64>& value);
QVariant asFlag(bool value);

/// "<verb> INTO <table> (<columns>) VALUES (?, …)"; the names come from the models, never
/// from input.
std::string insertSql(const char* verb, const char* table, const QStringList& columns);
/// "UPDATE <table> SET <column> = ?, … WHERE <key> = ?"; the key's value is bound last.
std::string updateSql(const char* table, const QStringList& columns, const char* key);

/// A text as the engine's statements take it.
inline std::string utf8(const QString& text) {
    return text.toStdString();
}

/// The record the query has just stepped onto, as a column map.
ColumnMap currentRecord(const SQLite::Statement& query);

/// Every record of a prepared query, each read through `Model::fromMap`.
template <typename Model> QList<Model> readAll(SQLite::Statement& query) {
    QList<Model> models;
    while (query.executeStep()) {
        models.append(Model::fromMap(currentRecord(query)));
    }
    return models;
}

/// Runs `sql` with the map's values bound in order, then `extra` after them.
void write(SQLite::Database& db, const std::string& sql, const ColumnMap& map,
           const QVariantList& extra = {});
/// Runs a statement prepared once for many records (each of them one map of the same columns)
/// with the map's values bound in order, then `extra` after them; it is ready for the next.
void write(SQLite::Statement& statement, const ColumnMap& map, const QVariantList& extra = {});

} // namespace ColumnValues
