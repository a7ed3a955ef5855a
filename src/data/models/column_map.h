#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <SQLiteCpp/Statement.h>
#include <optional>
#include <utility>

/// The column values of one stored record, in column order, keyed by column name. A SQL NULL is
/// a null QVariant; an absent column is not in the map at all.
class ColumnMap {
public:
    ColumnMap() = default;
    ColumnMap(std::initializer_list<std::pair<QString, QVariant>> entries);

    /// Reads every column of the statement's current result row.
    static ColumnMap fromStatement(SQLite::Statement& statement);

    void insert(const QString& column, QVariant value);
    bool contains(const QString& column) const;
    /// The stored value; an invalid QVariant when the column is absent.
    QVariant value(const QString& column) const;
    QStringList columns() const;
    const QList<std::pair<QString, QVariant>>& entries() const { return m_entries; }

    /// The text, or `fallback` when the column is absent or null.
    QString text(const QString& column, const QString& fallback = QString()) const;
    /// The text, or none when the column is absent or null.
    std::optional<QString> optionalText(const QString& column) const;
    /// The text; a record without it cannot be read (std::runtime_error).
    QString requiredText(const QString& column) const;
    /// An integer or real number as a double; 0 when absent or null.
    double real(const QString& column) const;
    /// An integer; `fallback` when absent or null.
    qint64 integer(const QString& column, qint64 fallback = 0) const;

    /// Binds the values in column order to the statement's parameters from `first` on.
    void bindTo(SQLite::Statement& statement, int first = 1) const;

private:
    QList<std::pair<QString, QVariant>> m_entries;
};

/// Binds one value: null, integer, real or text.
void bindVariant(SQLite::Statement& statement, int index, const QVariant& value);
