/*
 * Carries values between SQLite statements and the storage models. For writing, bindAll walks a
 * map and bind turns each QVariant into a statement parameter. For reading, storedValue takes a
 * column from a map and StatementRecord takes it straight from the statement; both answer with the
 * same StoredValue kinds, so one reader serves either source. Both lookups start at a remembered
 * cursor, which makes reading in column order cheap.
 */
#include "data/database/column_map.h"

#include <QByteArray>

#include <SQLiteCpp/Column.h>
#include <stdexcept>

ColumnMap::ColumnMap(QStringList names, QVariantList values)
    : m_names(std::move(names))
    , m_values(std::move(values)) {
    // A position in one list is used as the position in the other, so the lengths must agree from
    // the start.
    if (m_values.size() != m_names.size()) {
        throw std::invalid_argument("a column map needs one value per column");
    }
}

void ColumnMap::insert(const QString& name, QVariant value) {
    if (const QVariant* existing = find(name)) {
        // The distance from the start of the list is the index: the third value gives 2. Only the
        // index is kept, because writing may detach a shared list and move its elements.
        m_values[existing - m_values.constData()] = std::move(value);
        return;
    }
    m_names.append(name);
    m_values.append(std::move(value));
}

// Goes once round the list from the cursor. With 4 columns and the cursor at 3, the column at
// index 1 is found after trying 3, 0 and 1, and the cursor becomes 2. A hit on the last column
// leaves 4, which the remainder turns into 0; a miss leaves the cursor alone.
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

const char* StoredValue::describeKind() const {
    switch (kind) {
    case Kind::missing:
        return "nothing";
    case Kind::null:
        return "NULL";
    case Kind::integer:
        return "an integer";
    case Kind::real:
        return "a real";
    case Kind::text:
        return "a text";
    case Kind::blob:
        break;
    }
    return "a blob";
}

StoredValue storedValue(const ColumnMap& map, QStringView name) {
    const QVariant* value = map.find(name);
    if (!value) {
        return {};
    }
    if (value->isNull()) {
        return {.kind = StoredValue::Kind::null};
    }
    switch (value->metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return {.kind = StoredValue::Kind::integer, .integer = value->toLongLong()};
    case QMetaType::Double:
        return {.kind = StoredValue::Kind::real, .real = value->toDouble()};
    case QMetaType::QString:
        return {.kind = StoredValue::Kind::text, .text = value->toString()};
    // A bool kept in a map ends here too and is reported as a blob, so a flag must be held as an
    // integer to be readable.
    default:
        break;
    }
    return {.kind = StoredValue::Kind::blob};
}

// Keeps a reference to the statement, which must therefore outlive this object; the names are read
// just once.
StatementRecord::StatementRecord(const SQLite::Statement& statement)
    : m_statement(statement) {
    const int count = statement.getColumnCount();
    m_names.reserve(count);
    for (int i = 0; i < count; ++i) {
        m_names.append(QString::fromUtf8(statement.getColumnName(i)));
    }
    m_lastBytes.resize(count);
    m_lastTexts.resize(count);
    m_hasLastText.resize(count, false);
}

StoredValue StatementRecord::value(QStringView name) {
    // Readers ask in column order: starting after the last hit finds each in one comparison.
    const qsizetype count = m_names.size();
    qsizetype index = -1;
    for (qsizetype step = 0; step < count; ++step) {
        const qsizetype i = (m_cursor + step) % count;
        if (m_names[i] == name) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        return {};
    }
    m_cursor = index + 1;
    const SQLite::Column column = m_statement.getColumn(static_cast<int>(index));
    const int type = column.getType();
    if (type == SQLite::INTEGER) {
        return {.kind = StoredValue::Kind::integer, .integer = column.getInt64()};
    }
    if (type == SQLite::FLOAT) {
        return {.kind = StoredValue::Kind::real, .real = column.getDouble()};
    }
    if (type == SQLite::TEXT) {
        // The engine wants the text asked for before its length.
        const char* text = column.getText();
        const std::string_view bytes(text, static_cast<size_t>(column.getBytes()));
        // The engine's bytes are gone after the next step, so a copy is kept to compare with. A
        // NULL leaves that copy alone: after "kg", NULL, "kg" the third record shares the first
        // one's string. The flag tells a column with no text so far from one whose last text was
        // empty.
        std::string& last = m_lastBytes[index];
        if (!m_hasLastText[index] || bytes != last) {
            last.assign(bytes);
            m_lastTexts[index] = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
            m_hasLastText[index] = true;
        }
        return {.kind = StoredValue::Kind::text, .text = m_lastTexts[index]};
    }
    if (type == SQLite::BLOB) {
        return {.kind = StoredValue::Kind::blob};
    }
    return {.kind = StoredValue::Kind::null};
}

namespace SqlValues {

void bind(SQLite::Statement& statement, int index, const QVariant& value) {
    // A null QString is not a null variant in Qt 6: it passes on to the text case and is stored as
    // an empty text, not as NULL.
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
