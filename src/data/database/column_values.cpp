/*
 * Lets the storage models read a column map in single calls and write one back. currentRecord
 * copies a row into a map, and the readers hand that map to ColumnReader, which holds the rules.
 * For writing, insertSql and updateSql put one mark per column and write fills the marks by
 * position, so the column list must have the order of the map's values.
 */
#include "data/database/column_values.h"

#include "data/database/column_reader.h"

namespace ColumnValues {
// The reader made here lives for this call alone and only refers to the map. The search cursor is
// in the map itself, so consecutive calls still profit from column order.
std::optional<QString> optionalText(const ColumnMap& map, QStringView column) {
    return readerOf(map).optionalText(column);
}

QString text(const ColumnMap& map, QStringView column, const QString& fallback) {
    return readerOf(map).text(column, fallback);
}

QString requiredText(const ColumnMap& map, QStringView column) {
    return readerOf(map).requiredText(column);
}

std::optional<double> optionalReal(const ColumnMap& map, QStringView column) {
    return readerOf(map).optionalReal(column);
}

double real(const ColumnMap& map, QStringView column, double fallback) {
    return readerOf(map).real(column, fallback);
}

std::optional<qint64> optionalInteger(const ColumnMap& map, QStringView column) {
    return readerOf(map).optionalInteger(column);
}

qint64 integer(const ColumnMap& map, QStringView column, qint64 fallback) {
    return readerOf(map).integer(column, fallback);
}

qint64 requiredInteger(const ColumnMap& map, QStringView column) {
    return readerOf(map).requiredInteger(column);
}

bool flag(const ColumnMap& map, QStringView column) {
    return readerOf(map).flag(column);
}

// An empty optional becomes an invalid variant, which bind stores as NULL; an empty text or a zero
// remains a value.
QVariant orNull(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant asFlag(bool value) {
    // The qint64 matters: storedValue reports it as an integer, which is what flag() reads.
    return QVariant(qint64(value ? 1 : 0));
}

// For "INSERT", "t" and the columns a and b this gives "INSERT INTO t (a, b) VALUES (?, ?)".
std::string insertSql(const char* verb, const char* table, const QStringList& columns) {
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
        .arg(QLatin1String(verb), QLatin1String(table), columns.join(u", "), marks.join(u", "))
        .toStdString();
}

// For the columns a and b and the key id this gives "UPDATE t SET a = ?, b = ? WHERE id = ?". The
// key is parameter 3, so its value goes first in the `extra` of write.
std::string updateSql(const char* table, const QStringList& columns, const char* key) {
    QStringList assignments;
    assignments.reserve(columns.size());
    for (const QString& column : columns) {
        assignments.append(column + QStringLiteral(" = ?"));
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(QLatin1String(table), assignments.join(u", "), QLatin1String(key))
        .toStdString();
}

void write(SQLite::Database& db, const std::string& sql, const ColumnMap& map,
           const QVariantList& extra) {
    SQLite::Statement statement(db, sql);
    write(statement, map, extra);
}

void write(SQLite::Statement& statement, const ColumnMap& map, const QVariantList& extra) {
    SqlValues::bindAll(statement, map);
    for (qsizetype i = 0; i < extra.size(); ++i) {
        // After a map of 2 values the first extra one takes parameter 2 + 0 + 1 = 3.
        SqlValues::bind(statement, static_cast<int>(map.size() + i + 1), extra[i]);
    }
    statement.exec();
    // Every parameter is bound again for the next record.
    statement.reset();
}

// The query must stand on a record. Everything is copied out, so the map stays usable after the
// query steps on.
ColumnMap currentRecord(const SQLite::Statement& query) {
    QStringList names;
    QVariantList values;
    const int count = query.getColumnCount();
    names.reserve(count);
    values.reserve(count);
    for (int index = 0; index < count; ++index) {
        names.append(QString::fromUtf8(query.getColumnName(index)));
        const SQLite::Column column = query.getColumn(index);
        if (column.isNull()) {
            // A NULL column keeps its name and gets an invalid variant, so readers can tell it
            // from a missing column and both lists stay equally long.
            values.append(QVariant());
        } else if (column.isInteger()) {
            values.append(QVariant::fromValue<qint64>(column.getInt64()));
        } else if (column.isFloat()) {
            values.append(column.getDouble());
        } else if (column.isText()) {
            values.append(QString::fromUtf8(column.getText(), column.getBytes()));
        } else {
            values.append(
                QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes()));
        }
    }
    return ColumnMap(std::move(names), std::move(values));
}

} // namespace ColumnValues
