/*
 * Carries a record between SQLite and the code that works with its values by column name.
 * fromStatement fills a map from the current row, the typed getters apply a rule for absent or
 * null values, and bindTo passes the values on to a statement's parameters. Entries sit in a list,
 * so column order is kept and each lookup is a linear scan. Names must match exactly, letter case
 * included.
 */
#include "data/models/column_map.h"

#include <SQLiteCpp/Column.h>
#include <sqlite3.h>
#include <stdexcept>

// Entries are taken as given, without insert's replacement: of two with the same name, lookups
// find the first, while bindTo binds both.
ColumnMap::ColumnMap(std::initializer_list<std::pair<QString, QVariant>> entries)
    : m_entries(entries) {}

ColumnMap ColumnMap::fromStatement(SQLite::Statement& statement) {
    ColumnMap map;
    const int count = statement.getColumnCount();
    for (int i = 0; i < count; ++i) {
        const SQLite::Column column = statement.getColumn(i);
        const QString name = QString::fromUtf8(statement.getColumnName(i));
        // SQLite types each value rather than each column, so the kind is asked for in every row.
        switch (column.getType()) {
        case SQLITE_INTEGER:
            map.insert(name, QVariant::fromValue<qint64>(column.getInt64()));
            break;
        case SQLITE_FLOAT:
            map.insert(name, column.getDouble());
            break;
        case SQLITE_NULL:
            // A NULL still gets an entry, so contains() is true for it and bindTo keeps its place.
            map.insert(name, QVariant());
            break;
        default: {
            // Passing the size keeps a text with embedded zero bytes whole.
            const std::string text = column.getString();
            map.insert(name, QString::fromUtf8(text.data(), qsizetype(text.size())));
        }
        }
    }
    return map;
}

void ColumnMap::insert(const QString& column, QVariant value) {
    for (auto& entry : m_entries) {
        if (entry.first == column) {
            // Replacing in place keeps the position: setting b again in a, b, c leaves the order
            // a, b, c.
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.append({column, std::move(value)});
}

bool ColumnMap::contains(const QString& column) const {
    for (const auto& entry : m_entries) {
        if (entry.first == column) {
            return true;
        }
    }
    return false;
}

QVariant ColumnMap::value(const QString& column) const {
    for (const auto& entry : m_entries) {
        if (entry.first == column) {
            return entry.second;
        }
    }
    return {};
}

QStringList ColumnMap::columns() const {
    QStringList names;
    names.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        names.append(entry.first);
    }
    return names;
}

QString ColumnMap::text(const QString& column, const QString& fallback) const {
    return optionalText(column).value_or(fallback);
}

std::optional<QString> ColumnMap::optionalText(const QString& column) const {
    const QVariant stored = value(column);
    if (!stored.isValid() || stored.isNull()) {
        return std::nullopt;
    }
    // A number is converted, so a stored integer 5 reads as "5"; requiredText refuses the same
    // value.
    return stored.toString();
}

QString ColumnMap::requiredText(const QString& column) const {
    const QVariant stored = value(column);
    if (!stored.isValid() || stored.isNull() || stored.typeId() != QMetaType::QString) {
        throw std::runtime_error("the record has no text in column " + column.toStdString());
    }
    return stored.toString();
}

double ColumnMap::real(const QString& column) const {
    const QVariant stored = value(column);
    if (!stored.isValid() || stored.isNull()) {
        return 0.0;
    }
    return stored.toDouble();
}

qint64 ColumnMap::integer(const QString& column, qint64 fallback) const {
    const QVariant stored = value(column);
    if (!stored.isValid() || stored.isNull()) {
        return fallback;
    }
    // The fallback covers only absent and null; a text that is no number reads as 0.
    return stored.toLongLong();
}

void ColumnMap::bindTo(SQLite::Statement& statement, int first) const {
    // SQLite numbers parameters from 1. With first = 3 and three entries, parameters 3, 4 and 5
    // are bound.
    int index = first;
    for (const auto& entry : m_entries) {
        bindVariant(statement, index++, entry.second);
    }
}

void bindVariant(SQLite::Statement& statement, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        // Binding an index without a value binds NULL.
        statement.bind(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        statement.bind(index, static_cast<int64_t>(value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bind(index, value.toDouble());
        break;
    default:
        // This bind overload copies the string, so the temporary may end before the statement
        // runs.
        statement.bind(index, value.toString().toStdString());
    }
}
