#include "data/database/column_values.h"

#include <stdexcept>

namespace ColumnValues {
namespace {

[[noreturn]] void refuse(QStringView column, const char* expected, const QVariant& value) {
    throw std::invalid_argument("column " + column.toString().toStdString() + " holds " +
                                value.metaType().name() + " where " + expected + " is read");
}

[[noreturn]] void missing(QStringView column) {
    throw std::invalid_argument("column " + column.toString().toStdString() + " is missing");
}

bool isInteger(const QVariant& value) {
    const int type = value.metaType().id();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::UInt ||
           type == QMetaType::ULongLong;
}

const QVariant* present(const ColumnMap& map, QStringView column) {
    const QVariant* value = map.find(column);
    return (value && !value->isNull()) ? value : nullptr;
}

} // namespace

std::optional<QString> optionalText(const ColumnMap& map, QStringView column) {
    const QVariant* value = present(map, column);
    if (!value) {
        return std::nullopt;
    }
    if (value->metaType().id() != QMetaType::QString) {
        refuse(column, "a text", *value);
    }
    return value->toString();
}

QString text(const ColumnMap& map, QStringView column, const QString& fallback) {
    return optionalText(map, column).value_or(fallback);
}

QString requiredText(const ColumnMap& map, QStringView column) {
    const std::optional<QString> value = optionalText(map, column);
    if (!value) {
        missing(column);
    }
    return *value;
}

std::optional<double> optionalReal(const ColumnMap& map, QStringView column) {
    const QVariant* value = present(map, column);
    if (!value) {
        return std::nullopt;
    }
    if (!isInteger(*value) && value->metaType().id() != QMetaType::Double) {
        refuse(column, "a number", *value);
    }
    return value->toDouble();
}

double real(const ColumnMap& map, QStringView column, double fallback) {
    return optionalReal(map, column).value_or(fallback);
}

std::optional<qint64> optionalInteger(const ColumnMap& map, QStringView column) {
    const QVariant* value = present(map, column);
    if (!value) {
        return std::nullopt;
    }
    if (!isInteger(*value)) {
        refuse(column, "an integer", *value);
    }
    return value->toLongLong();
}

qint64 integer(const ColumnMap& map, QStringView column, qint64 fallback) {
    return optionalInteger(map, column).value_or(fallback);
}

qint64 requiredInteger(const ColumnMap& map, QStringView column) {
    const std::optional<qint64> value = optionalInteger(map, column);
    if (!value) {
        missing(column);
    }
    return *value;
}

bool flag(const ColumnMap& map, QStringView column) {
    return optionalInteger(map, column) == 1;
}

QVariant orNull(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant asFlag(bool value) {
    return QVariant(qint64(value ? 1 : 0));
}

std::string insertSql(const char* verb, const char* table, const QStringList& columns) {
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
        .arg(QLatin1String(verb), QLatin1String(table), columns.join(u", "), marks.join(u", "))
        .toStdString();
}

void write(SQLite::Database& db, const std::string& sql, const ColumnMap& map,
           const QVariantList& extra) {
    SQLite::Statement statement(db, sql);
    SqlValues::bindAll(statement, map);
    for (qsizetype i = 0; i < extra.size(); ++i) {
        SqlValues::bind(statement, static_cast<int>(map.size() + i + 1), extra[i]);
    }
    statement.exec();
}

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
