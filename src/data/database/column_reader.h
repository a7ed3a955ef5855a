#pragma once

#include "data/database/column_map.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

/// The one set of rules by which the storage models read a record's columns, whatever holds
/// the record (a column map, or the statement itself). `Source` gives a column's StoredValue by
/// name. A missing or NULL column reads as none (or the given fallback); a value of the wrong
/// kind is refused with std::invalid_argument naming the column, so a damaged record never
/// reads as data.
template <typename Source> class ColumnReader {
    using Kind = StoredValue::Kind;

public:
    explicit ColumnReader(Source source)
        : m_source(std::move(source)) {}

    std::optional<QString> optionalText(QStringView column) {
        StoredValue value = m_source(column);
        if (absent(value)) {
            return std::nullopt;
        }
        if (value.kind != Kind::text) {
            refuse(column, "a text", value);
        }
        return std::move(value.text);
    }

    QString text(QStringView column, const QString& fallback = {}) {
        return optionalText(column).value_or(fallback);
    }

    /// Refuses a missing or NULL column as well.
    QString requiredText(QStringView column) {
        std::optional<QString> value = optionalText(column);
        if (!value) {
            missing(column);
        }
        return std::move(*value);
    }

    /// Integers read as reals too.
    std::optional<double> optionalReal(QStringView column) {
        const StoredValue value = m_source(column);
        if (absent(value)) {
            return std::nullopt;
        }
        if (value.kind == Kind::integer) {
            return double(value.integer);
        }
        if (value.kind != Kind::real) {
            refuse(column, "a number", value);
        }
        return value.real;
    }

    double real(QStringView column, double fallback = 0.0) {
        return optionalReal(column).value_or(fallback);
    }

    std::optional<qint64> optionalInteger(QStringView column) {
        const StoredValue value = m_source(column);
        if (absent(value)) {
            return std::nullopt;
        }
        if (value.kind != Kind::integer) {
            refuse(column, "an integer", value);
        }
        return value.integer;
    }

    qint64 integer(QStringView column, qint64 fallback = 0) {
        return optionalInteger(column).value_or(fallback);
    }

    /// Refuses a missing or NULL column as well.
    qint64 requiredInteger(QStringView column) {
        const std::optional<qint64> value = optionalInteger(column);
        if (!value) {
            missing(column);
        }
        return *value;
    }

    // Only 1 is true: a damaged 2 must not read as a set flag.
    bool flag(QStringView column) { return optionalInteger(column) == 1; }

private:
    static bool absent(const StoredValue& value) {
        return value.kind == Kind::missing || value.kind == Kind::null;
    }

    [[noreturn]] static void refuse(QStringView column, const char* expected,
                                    const StoredValue& value) {
        throw std::invalid_argument("column " + column.toString().toStdString() + " holds " +
                                    value.describeKind() + " where " + expected + " is read");
    }

    [[noreturn]] static void missing(QStringView column) {
        throw std::invalid_argument("column " + column.toString().toStdString() + " is missing");
    }

    Source m_source;
};

/// The reader of a column map's values.
inline auto readerOf(const ColumnMap& map) {
    return ColumnReader([&map](QStringView name) { return storedValue(map, name); });
}

/// The reader of the record a statement has just stepped onto.
inline auto readerOf(StatementRecord& record) {
    return ColumnReader([&record](QStringView name) { return record.value(name); });
}
