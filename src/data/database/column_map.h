#pragma once

#include <QStringList>
#include <QVariant>

#include <SQLiteCpp/Statement.h>
#include <string>
#include <vector>

/// One stored record as column name and value, in column order. Values are what the engine
/// holds: null, an integer (qint64), a real (double), a text (QString) or a blob (QByteArray).
class ColumnMap {
public:
    ColumnMap() = default;
    /// `names` is usually one shared list for every record of a query.
    ColumnMap(QStringList names, QVariantList values);

    /// Sets the column's value, appending the column when the map does not hold it yet.
    void insert(const QString& name, QVariant value);
    /// Replaces the value of the column at `index` (0-based, in column order).
    void setValueAt(qsizetype index, QVariant value) { m_values[index] = std::move(value); }
    /// The column's value, or null when the map has no such column.
    const QVariant* find(QStringView name) const;
    bool contains(QStringView name) const { return find(name) != nullptr; }

    const QStringList& names() const { return m_names; }
    const QVariantList& values() const { return m_values; }
    qsizetype size() const { return m_names.size(); }

private:
    QStringList m_names;
    QVariantList m_values;
    // Readers ask for the columns in the order they were written; starting the search after
    // the last hit makes each lookup a single comparison.
    mutable qsizetype m_cursor = 0;
};

/// Reads the records of one query as column maps. A sheet's rows repeat most of their texts
/// (the project, the section, the unit, the zone), so a text equal to the previous record's in
/// the same column shares that string instead of being decoded and allocated again.
class RecordReader {
public:
    explicit RecordReader(const SQLite::Statement& statement);

    /// The record the statement has just stepped onto. The map is refilled in place by the
    /// next call; a copy taken of it keeps its own values.
    const ColumnMap& current();

private:
    const SQLite::Statement& m_statement;
    ColumnMap m_record;
    std::vector<std::string> m_lastBytes;
};

namespace SqlValues {

/// Binds a value to the 1-based parameter `index`: null, integers, booleans (1 or 0), reals and
/// texts (UTF-8); anything else is refused.
void bind(SQLite::Statement& statement, int index, const QVariant& value);
/// Binds the map's values to the parameters 1 to size(), in map order.
void bindAll(SQLite::Statement& statement, const ColumnMap& map);

} // namespace SqlValues
