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

/// One column's value as a record reader sees it.
struct StoredValue {
    enum class Kind { missing, null, integer, real, text, blob };

    Kind kind = Kind::missing;
    qint64 integer = 0;
    double real = 0.0;
    QString text{};

    /// "an integer", "a text", ... for failure messages.
    const char* describeKind() const;
};

/// The value of a column of the map, `missing` when the map has no such column.
StoredValue storedValue(const ColumnMap& map, QStringView name);

/// The current record of a query, read by column name straight from the statement, without
/// building a map. A sheet's rows repeat most of their texts (the project, the section, the
/// unit, the zone), so a text equal to the previous record's in the same column shares that
/// string instead of being decoded and allocated again.
class StatementRecord {
public:
    explicit StatementRecord(const SQLite::Statement& statement);

    /// The column's value in the record the statement has just stepped onto.
    StoredValue value(QStringView name);

private:
    const SQLite::Statement& m_statement;
    QStringList m_names;
    std::vector<std::string> m_lastBytes;
    QList<QString> m_lastTexts;
    std::vector<bool> m_hasLastText;
    qsizetype m_cursor = 0;
};

namespace SqlValues {

/// Binds a value to the 1-based parameter `index`: null, integers, booleans (1 or 0), reals and
/// texts (UTF-8); anything else is refused.
void bind(SQLite::Statement& statement, int index, const QVariant& value);
/// Binds the map's values to the parameters 1 to size(), in map order.
void bindAll(SQLite::Statement& statement, const ColumnMap& map);

} // namespace SqlValues
