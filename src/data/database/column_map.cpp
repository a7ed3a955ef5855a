#include "data/database/column_map.h"

#include <QByteArray>

#include <SQLiteCpp/Column.h>
#include <stdexcept>

ColumnMap::ColumnMap(QStringList names, QVariantList values)
    : m_names(std::move(names))
    , m_values(std::move(values)) {
    if (m_values.size() != m_names.size()) {
        throw std::invalid_argument("a column map needs one value per column");
    }
}

void ColumnMap::insert(const QString& name, QVariant value) {
    if (const QVariant* existing = find(name)) {
        m_values[existing - m_values.constData()] = std::move(value);
        return;
    }
    m_names.append(name);
    m_values.append(std::move(value));
}

const QVariant* ColumnMap::find(QStringView name) const {
    const qsizetype count = m_names.size();
    for (qsizetype step = 0; step < count; ++step) {
        const qsizetype i = (m_cursor + step) % count;
        if (m_names[i] == name) {
            m_cursor = i + 1;
            return &m_values[i];
        }
    }
    return nullptr;
}

RecordReader::RecordReader(const SQLite::Statement& statement)
    : m_statement(statement) {
    const int count = statement.getColumnCount();
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        names.append(QString::fromUtf8(statement.getColumnName(i)));
    }
    m_record = ColumnMap(std::move(names), QVariantList(count));
    m_lastBytes.resize(count);
}

const ColumnMap& RecordReader::current() {
    const qsizetype count = m_record.size();
    for (qsizetype i = 0; i < count; ++i) {
        const SQLite::Column column = m_statement.getColumn(static_cast<int>(i));
        const int type = column.getType();
        if (type == SQLite::INTEGER) {
            m_record.setValueAt(i, QVariant(qint64(column.getInt64())));
        } else if (type == SQLite::FLOAT) {
            m_record.setValueAt(i, QVariant(column.getDouble()));
        } else if (type == SQLite::TEXT) {
            // The engine wants the text asked for before its length.
            const char* text = column.getText();
            const std::string_view bytes(text, static_cast<size_t>(column.getBytes()));
            std::string& last = m_lastBytes[i];
            const QVariant& previous = m_record.values()[i];
            const bool same = previous.metaType().id() == QMetaType::QString && bytes == last;
            if (!same) {
                last.assign(bytes);
                m_record.setValueAt(
                    i, QVariant(QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))));
            }
        } else if (type == SQLite::BLOB) {
            const auto* blob = static_cast<const char*>(column.getBlob());
            m_record.setValueAt(i, QVariant(QByteArray(blob, column.getBytes())));
        } else {
            m_record.setValueAt(i, QVariant());
        }
    }
    return m_record;
}

namespace SqlValues {

void bind(SQLite::Statement& statement, int index, const QVariant& value) {
    if (value.isNull()) {
        statement.bind(index);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        statement.bind(index, value.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        statement.bind(index, static_cast<int64_t>(value.toLongLong()));
        return;
    case QMetaType::Double:
        statement.bind(index, value.toDouble());
        return;
    case QMetaType::QString: {
        // As a text of explicit length (the char* and size overload would store a blob).
        const QByteArray text = value.toString().toUtf8();
        statement.bind(index, std::string(text.constData(), static_cast<size_t>(text.size())));
        return;
    }
    default:
        break;
    }
    throw std::invalid_argument(std::string("cannot store a value of type ") +
                                value.metaType().name());
}

void bindAll(SQLite::Statement& statement, const ColumnMap& map) {
    const QVariantList& values = map.values();
    for (qsizetype i = 0; i < values.size(); ++i) {
        bind(statement, static_cast<int>(i + 1), values[i]);
    }
}

} // namespace SqlValues
