/*
 * Stores lists of computation rows as JSON text in the project_templates table, and lists, loads
 * and deletes them by id. On saving, a hand-written encoder turns the rows into text before the
 * database is touched. On reading, the text leaves the database first; a strict parser then turns
 * it into variants, and each row's known members are checked for their kind. Saving writes the
 * forms this check accepts, so encoder, parser and rule table must change together. Listing
 * decodes with the same code as loading, so it leaves out what loading would refuse.
 */
#include "data/services/template_service.h"

#include "core/enums/category_type.h"
#include "core/errors/app_exceptions.h"
#include "core/utils/iso_date_time.h"
#include "data/database/database_helper.h"

#include <QLocale>
#include <QUuid>

#include <SQLiteCpp/Statement.h>
#include <cmath>
#include <utility>

namespace {

// Shared by the parser and the row checks, so bad syntax and a bad row carry the same summary and
// differ only in the detail.
const QString readFailure = QStringLiteral("Failed to read template");

// Shortest digits that read back as the same double, always with a decimal point or an
// exponent; plain notation for decimal exponents from -6 to 20, as a reader of the JSON would
// print the number itself. Qt's own writer would drop the ".0" of whole numbers.
QString jsonReal(double value) {
    // Zero of either sign compares equal to 0.0, so only the sign bit tells "-0.0" from "0.0".
    if (value == 0.0) {
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    }
    // "-d.ddde±XX": the shortest round-tripping digits and their decimal exponent.
    const QString scientific = QString::number(value, 'e', QLocale::FloatingPointShortest);
    // For 1234.5 the text is "1.2345e+03": the mantissa is "1.2345" and the exponent 3. With the
    // point removed the digits are "12345", and the branches below only decide where to put the
    // point back.
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    QString mantissa = scientific.left(e);
    const int exponent = scientific.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative) {
        mantissa.remove(0, 1);
    }
    const QString digits = QString(mantissa).remove(QLatin1Char('.'));
    const QString sign = negative ? QStringLiteral("-") : QString();
    // 1e21 becomes "1e+21" and 1.5e-7 becomes "1.5e-7". With a single digit there is no fraction,
    // and the exponent alone marks the number as a real.
    if (exponent >= 21 || exponent < -6) {
        const QString fraction =
            digits.size() > 1 ? QStringLiteral(".") + digits.mid(1) : QString();
        const QString expSign = exponent < 0 ? QStringLiteral("-") : QStringLiteral("+");
        return sign + digits.left(1) + fraction + QStringLiteral("e") + expSign +
               QString::number(std::abs(exponent));
    }
    // 0.00025 has the digits "25" and the exponent -4, so three zeros go between the point and the
    // digits.
    if (exponent < 0) {
        return sign + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    }
    // The count of digits before the point. 200 has the single digit "2" and needs three, so two
    // zeros are added and then ".0", giving "200.0". 1234.5 has five digits and needs four, so it
    // is split into "1234" and "5".
    const qsizetype whole = exponent + 1;
    if (digits.size() <= whole) {
        return sign + digits + QString(whole - digits.size(), QLatin1Char('0')) +
               QStringLiteral(".0");
    }
    return sign + digits.left(whole) + QStringLiteral(".") + digits.mid(whole);
}

// The standard escapes only; every other character is written as it is.
QString jsonString(const QString& text) {
    // Works on UTF-16 units, so a character outside the basic plane passes through as its two
    // halves in order. The two extra places reserved are for the quotes; escapes may still make
    // the text grow.
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\b':
            out += QStringLiteral("\\b");
            break;
        case '\f':
            out += QStringLiteral("\\f");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20) {
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    out += QLatin1Char('"');
    return out;
}

// JSON has no notation for infinity or NaN, so such a value stops the whole save. The row index
// counts from zero and the message from one.
QString finiteReal(double value, qsizetype row, const char* what) {
    if (!std::isfinite(value)) {
        throw AppDatabaseException(QStringLiteral("Failed to save template"),
                                   QStringLiteral("row %1: the %2 is not a finite number")
                                       .arg(row + 1)
                                       .arg(QLatin1String(what)));
    }
    return jsonReal(value);
}

// What a member may hold. An integer also passes as a number, but a real does not pass as an
// integer, even when it is whole.
enum class Kind { text, number, integer };

struct MemberRule {
    QLatin1String key;
    Kind kind;
};

// The kinds a loaded row relies on; an absent or null member is read as its default.
constexpr MemberRule memberRules[] = {
    {QLatin1String("description"), Kind::text}, {QLatin1String("category"), Kind::text},
    {QLatin1String("unitPrice"), Kind::number}, {QLatin1String("customNote"), Kind::text},
    {QLatin1String("length"), Kind::number},    {QLatin1String("width"), Kind::number},
    {QLatin1String("height"), Kind::number},    {QLatin1String("categoryLocked"), Kind::integer},
    {QLatin1String("sectionName"), Kind::text},
};

// The parser yields qint64 for integers, and a plain int is accepted beside it. Booleans match no
// kind, so a lock written as true is refused, as is 1.0, while 1 passes.
bool hasKind(const QVariant& value, Kind kind) {
    const int type = value.metaType().id();
    const bool integer = type == QMetaType::LongLong || type == QMetaType::Int;
    switch (kind) {
    case Kind::text:
        return type == QMetaType::QString;
    case Kind::number:
        return integer || type == QMetaType::Double;
    case Kind::integer:
        return integer;
    }
    return false;
}

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::text:
        return QStringLiteral("a text");
    case Kind::number:
        return QStringLiteral("a number");
    case Kind::integer:
        return QStringLiteral("an integer");
    }
    return {};
}

// A strict JSON reader that keeps what the toolkit's own reader loses: whether a number was
// written as an integer or as a real ("1" against "1.0"), which decides how a row's lock reads.
// Texts become QString, integers qint64, reals double, objects QVariantMap, arrays
// QVariantList, true and false bool, null an invalid QVariant.
class JsonReader {
public:
    // Keeps a reference to the text, not a copy, so the text must outlive the reader. A reader
    // serves for one document, since the position is never set back.
    explicit JsonReader(const QString& text)
        : m_text(text) {}

    // The value must fill the whole text apart from white space: "[] x" is refused at the x.
    QVariant document() {
        QVariant result = value(0);
        skipSpace();
        if (m_pos != m_text.size()) {
            fail(QStringLiteral("unexpected text after the value"));
        }
        return result;
    }

private:
    // Deep enough for any template; hostile nesting fails instead of exhausting the stack.
    static constexpr int maxDepth = 64;

    // Never returns, which is why value() can end in a call to it without a result.
    [[noreturn]] void fail(const QString& what) const {
        throw AppDatabaseException(
            readFailure, QStringLiteral("not JSON: %1 at offset %2").arg(what).arg(m_pos));
    }
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives a null character, which equals none of the characters tested for, so
    // callers can look ahead without a bounds check of their own.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    void skipSpace() {
        while (!atEnd() &&
               (peek() == u' ' || peek() == u'\t' || peek() == u'\n' || peek() == u'\r')) {
            ++m_pos;
        }
    }
    void expect(QChar c) {
        skipSpace();
        if (peek() != c) {
            fail(QStringLiteral("expected '%1'").arg(c));
        }
        ++m_pos;
    }

    // The document is at depth 0 and each array or object adds one, so a template's rows are at
    // depth 1 and their members at depth 2. The check comes before any recursion.
    QVariant value(int depth) {
        if (depth > maxDepth) {
            fail(QStringLiteral("nested too deeply"));
        }
        skipSpace();
        const QChar c = peek();
        if (c == u'{') {
            return object(depth);
        }
        if (c == u'[') {
            return array(depth);
        }
        if (c == u'"') {
            return text();
        }
        // isDigit() also accepts digits of other scripts; number() takes ASCII digits only and
        // fails on the rest.
        if (c == u'-' || c.isDigit()) {
            return number();
        }
        // Only the start of the word is compared. In "trueish" the word true is taken, and the
        // letters left over fail at whatever the caller expects next.
        for (const auto& [word, literal] : {std::pair{QStringView(u"true"), QVariant(true)},
                                            std::pair{QStringView(u"false"), QVariant(false)},
                                            std::pair{QStringView(u"null"), QVariant()}}) {
            if (QStringView(m_text).mid(m_pos).startsWith(word)) {
                m_pos += word.size();
                return literal;
            }
        }
        fail(atEnd() ? QStringLiteral("unexpected end") : QStringLiteral("unexpected character"));
    }

    QVariant object(int depth) {
        ++m_pos;
        QVariantMap members;
        skipSpace();
        if (peek() == u'}') {
            ++m_pos;
            return members;
        }
        // After a comma the loop demands another name, so a trailing comma as in {"a":1,} fails.
        // When a name is repeated, the last value replaces the earlier one.
        for (;;) {
            skipSpace();
            if (peek() != u'"') {
                fail(QStringLiteral("expected a member name"));
            }
            const QString key = text();
            expect(u':');
            members.insert(key, value(depth + 1));
            skipSpace();
            if (peek() == u',') {
                ++m_pos;
                continue;
            }
            expect(u'}');
            return members;
        }
    }

    QVariant array(int depth) {
        ++m_pos;
        QVariantList elements;
        skipSpace();
        if (peek() == u']') {
            ++m_pos;
            return elements;
        }
        // After a comma a value must follow: in "[1,]" the bracket reaches value(), which refuses
        // it.
        for (;;) {
            elements.append(value(depth + 1));
            skipSpace();
            if (peek() == u',') {
                ++m_pos;
                continue;
            }
            expect(u']');
            return elements;
        }
    }

    // Called with the position on the opening quote, and leaves it just past the closing one. Also
    // used for member names.
    QString text() {
        ++m_pos;
        QString out;
        for (;;) {
            if (atEnd()) {
                fail(QStringLiteral("unterminated text"));
            }
            const QChar c = m_text[m_pos++];
            if (c == u'"') {
                return out;
            }
            if (c.unicode() < 0x20) {
                fail(QStringLiteral("control character in a text"));
            }
            if (c != u'\\') {
                out += c;
                continue;
            }
            // If the text ends right after the backslash, the null character from peek() falls to
            // the default case and fails.
            const QChar escape = peek();
            ++m_pos;
            switch (escape.unicode()) {
            case '"':
                out += u'"';
                break;
            case '\\':
                out += u'\\';
                break;
            case '/':
                out += u'/';
                break;
            case 'b':
                out += u'\b';
                break;
            case 'f':
                out += u'\f';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u': {
                bool ok = false;
                // Surrogate pairs arrive as two escapes, each one UTF-16 unit.
                const ushort unit = QStringView(m_text).mid(m_pos, 4).toUShort(&ok, 16);
                // Near the end of the text mid() returns fewer than four characters, which could
                // still convert, so the length is checked as well.
                if (!ok || m_pos + 4 > m_text.size()) {
                    fail(QStringLiteral("bad \\u escape"));
                }
                m_pos += 4;
                out += QChar(unit);
                break;
            }
            default:
                fail(QStringLiteral("bad escape"));
            }
        }
    }

    QVariant number() {
        const qsizetype start = m_pos;
        const auto digits = [&] {
            const qsizetype from = m_pos;
            while (!atEnd() && peek().isDigit() && peek().unicode() < 0x80) {
                ++m_pos;
            }
            if (m_pos == from) {
                fail(QStringLiteral("expected a digit"));
            }
        };
        if (peek() == u'-') {
            ++m_pos;
        }
        // A leading zero stands alone: in "01" the number ends after the 0, and the 1 is then
        // refused as unexpected text by the caller.
        if (peek() == u'0') {
            ++m_pos;
        } else {
            digits();
        }
        // Set by the notation, not the value: "1e2" is a real although it is whole.
        bool real = false;
        if (peek() == u'.') {
            real = true;
            ++m_pos;
            digits();
        }
        if (peek() == u'e' || peek() == u'E') {
            real = true;
            ++m_pos;
            if (peek() == u'+' || peek() == u'-') {
                ++m_pos;
            }
            digits();
        }
        const QStringView written = QStringView(m_text).mid(start, m_pos - start);
        bool ok = false;
        if (!real) {
            // An integer too large for 64 bits, such as 9223372036854775808, falls through and is
            // kept as a double. It then still passes as a number but no longer as an integer.
            const qint64 integer = written.toLongLong(&ok);
            if (ok) {
                return QVariant(integer);
            }
        }
        const double number = written.toDouble(&ok);
        if (!ok) {
            fail(QStringLiteral("number out of range"));
        }
        return QVariant(number);
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

// The text is fetched before its size, since fetching may convert the column and change the byte
// count. The size keeps any embedded zero byte, and fromUtf8 copies the bytes before the next step
// of the statement invalidates them.
QString readText(SQLite::Statement& statement, const char* column) {
    const SQLite::Column value = statement.getColumn(column);
    const char* text = value.getText();
    return QString::fromUtf8(text, value.getBytes());
}

} // namespace

// The database helper is held by reference and must outlive the service; the clock is shared.
TemplateService::TemplateService(DatabaseHelper& db, std::shared_ptr<const Clock> clock)
    : m_db(db)
    , m_clock(std::move(clock)) {}

// No rows give "[]". A missing note is written as an empty text and a missing dimension as 0.0, so
// after loading they can't be told from values entered that way.
QString TemplateService::encodeRows(const QList<ComputationRow>& rows) {
    QString json = QStringLiteral("[");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ComputationRow& row = rows[i];
        if (i > 0) {
            json += QLatin1Char(',');
        }
        json += QStringLiteral("{\"description\":") + jsonString(row.description);
        json += QStringLiteral(",\"category\":") + jsonString(toString(row.category));
        json += QStringLiteral(",\"unitPrice\":") + finiteReal(row.unitPrice, i, "unit price");
        json += QStringLiteral(",\"customNote\":") + jsonString(row.customNote.value_or(QString()));
        json += QStringLiteral(",\"length\":") + finiteReal(row.length.value_or(0.0), i, "length");
        json += QStringLiteral(",\"width\":") + finiteReal(row.width.value_or(0.0), i, "width");
        json += QStringLiteral(",\"height\":") + finiteReal(row.height.value_or(0.0), i, "height");
        // Written as an integer because the rule for this member refuses both a boolean and a
        // real.
        json += QStringLiteral(",\"categoryLocked\":") +
                (row.categoryLocked ? QStringLiteral("1") : QStringLiteral("0"));
        json += QStringLiteral(",\"sectionName\":") + jsonString(row.sectionName);
        json += QLatin1Char('}');
    }
    json += QLatin1Char(']');
    return json;
}

// Reports the first fault in the order of the rule table. Members the table doesn't name are not
// checked and stay in the row.
std::optional<QString> TemplateService::rowFault(const QVariantMap& row) {
    for (const MemberRule& rule : memberRules) {
        const auto found = row.constFind(rule.key);
        if (found != row.constEnd() && !found->isNull() && !hasKind(*found, rule.kind)) {
            return QStringLiteral("\"%1\" is not %2").arg(rule.key, kindName(rule.kind));
        }
    }
    return std::nullopt;
}

// One bad row refuses the whole template; no partial list is returned. An empty array is valid and
// gives no rows.
QList<QVariantMap> TemplateService::decodeRows(const QString& data) {
    const QVariant document = JsonReader(data).document();
    if (document.metaType().id() != QMetaType::QVariantList) {
        throw AppDatabaseException(readFailure, QStringLiteral("the data is not a JSON array"));
    }
    const QVariantList array = document.toList();
    QList<QVariantMap> rows;
    rows.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (array[i].metaType().id() != QMetaType::QVariantMap) {
            throw AppDatabaseException(readFailure,
                                       QStringLiteral("row %1 is not a JSON object").arg(i + 1));
        }
        QVariantMap row = array[i].toMap();
        if (const std::optional<QString> fault = rowFault(row)) {
            throw AppDatabaseException(readFailure,
                                       QStringLiteral("row %1: %2").arg(i + 1).arg(*fault));
        }
        rows.append(std::move(row));
    }
    return rows;
}

QCoro::Task<> TemplateService::saveTemplate(QString name, QList<ComputationRow> rows) {
    // Encoding comes first, so a number that can't be written throws before any statement runs and
    // no record is added.
    const QString data = encodeRows(rows);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString createdAt = toIsoText(m_clock->now());
    // Captures copies, so the work owns the texts it binds and does not depend on this coroutine's
    // locals.
    auto work = [=](SQLite::Database& c) {
        SQLite::Statement insert(c, "INSERT INTO project_templates "
                                    "(template_id, template_name, template_data, created_at) "
                                    "VALUES (?, ?, ?, ?)");
        insert.bind(1, id.toStdString());
        insert.bind(2, name.toStdString());
        insert.bind(3, data.toStdString());
        insert.bind(4, createdAt.toStdString());
        insert.exec();
    };
    co_await m_db.run(std::move(work));
}

QCoro::Task<QList<ProjectTemplate>> TemplateService::getAllTemplates() {
    struct Stored {
        QString id;
        QString name;
        QString data;
    };
    // Equal stamps (two saves within a millisecond) fall back to the order of insertion.
    auto work = [](SQLite::Database& c) {
        SQLite::Statement query(c, "SELECT template_id, template_name, template_data "
                                   "FROM project_templates ORDER BY created_at DESC, rowid DESC");
        QList<Stored> records;
        // Everything is copied into plain records here, because the statement ends with this
        // function while decoding happens after it.
        while (query.executeStep()) {
            records.append({readText(query, "template_id"), readText(query, "template_name"),
                            readText(query, "template_data")});
        }
        return records;
    };
    const QList<Stored> stored = co_await m_db.run(std::move(work));
    QList<ProjectTemplate> templates;
    for (const Stored& record : stored) {
        // Only decoding is inside the try, so one damaged record costs just its own entry, whereas
        // a failure of the query itself still reaches the caller.
        try {
            const auto rows = decodeRows(record.data);
            templates.append({record.id, record.name, static_cast<int>(rows.size())});
        } catch (const AppDatabaseException&) {
            // Unreadable: loading it would be refused, so it is not offered.
        }
    }
    co_return templates;
}

QCoro::Task<QList<QVariantMap>> TemplateService::loadTemplateRows(QString templateId) {
    auto work = [=](SQLite::Database& c) {
        SQLite::Statement query(c, "SELECT template_data FROM project_templates "
                                   "WHERE template_id = ? LIMIT 1");
        query.bind(1, templateId.toStdString());
        std::optional<QString> found;
        if (query.executeStep()) {
            found = readText(query, "template_data");
        }
        return found;
    };
    const std::optional<QString> data = co_await m_db.run(std::move(work));
    // An unknown id gives an empty list, the same result as a template saved without rows. Damaged
    // data throws instead.
    if (!data) {
        co_return QList<QVariantMap>();
    }
    co_return decodeRows(*data);
}

// An id that matches nothing deletes nothing and is not reported as an error.
QCoro::Task<> TemplateService::deleteTemplate(QString templateId) {
    auto work = [=](SQLite::Database& c) {
        SQLite::Statement remove(c, "DELETE FROM project_templates WHERE template_id = ?");
        remove.bind(1, templateId.toStdString());
        remove.exec();
    };
    co_await m_db.run(std::move(work));
}
