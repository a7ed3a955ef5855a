#include "services/imports/xlsx_import_service.h"

#include "core/errors/app_exceptions.h"
#include "services/imports/import_columns.h"
#include "services/imports/import_file.h"
#include "services/imports/import_limits.h"
#include "services/imports/import_rows.h"
#include "services/imports/markup_search.h"
#include "services/imports/zip_archive.h"

#include <QRegularExpression>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString workbookPart = QStringLiteral("xl/workbook.xml");
const QString relationshipsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString sharedStringsPart = QStringLiteral("xl/sharedStrings.xml");

// The value of an ASCII digit in base 10 or 16; -1 for any other character.
int digitValue(QChar c, bool hex) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (hex && u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (hex && u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// A numeric character reference after its "&#": decimal digits, or "x" and hexadecimal
// digits, then ";". Gives the code point and the length read, or nothing when the text is no
// such reference or names no character (0, a surrogate, beyond U+10FFFF).
std::optional<std::pair<char32_t, qsizetype>> numericReference(QStringView rest) {
    const bool hex = rest.startsWith(u'x');
    const int base = hex ? 16 : 10;
    qsizetype i = hex ? 1 : 0;
    const qsizetype digitsStart = i;
    char32_t value = 0;
    bool beyond = false;
    for (; i < rest.size(); ++i) {
        const int digit = digitValue(rest[i], hex);
        if (digit < 0) {
            break;
        }
        // Past the last code point the value stops growing, so a long run of digits cannot
        // wrap round to a valid character.
        if (!beyond) {
            value = value * base + static_cast<char32_t>(digit);
            beyond = value > 0x10FFFF;
        }
    }
    if (i == digitsStart || i >= rest.size() || rest[i] != u';') {
        return std::nullopt;
    }
    if (beyond || value == 0 || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{value, i + 1};
}

// The five named entities of XML and numeric character references, replaced in one pass so
// that "&amp;lt;" and "&#38;lt;" give the text "&lt;" that was written, not "<". A reference
// that is not one of these is left as it stands.
QString decodeEntities(QStringView text) {
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0) {
        return text.toString();
    }
    static constexpr std::array<std::pair<QStringView, char16_t>, 5> entities{{
        {u"amp;", u'&'},
        {u"lt;", u'<'},
        {u"gt;", u'>'},
        {u"quot;", u'"'},
        {u"apos;", u'\''},
    }};
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (amp >= 0) {
        out += text.mid(from, amp - from);
        const QStringView rest = text.mid(amp + 1);
        qsizetype used = 0;
        if (rest.startsWith(u'#')) {
            if (const auto reference = numericReference(rest.mid(1))) {
                const char32_t codePoint = reference->first;
                out += QString::fromUcs4(&codePoint, 1);
                used = 1 + reference->second;
            }
        } else {
            for (const auto& [name, character] : entities) {
                if (rest.startsWith(name)) {
                    out += QChar(character);
                    used = name.size();
                    break;
                }
            }
        }
        if (used == 0) {
            out += u'&';
        }
        from = amp + 1 + used;
        amp = text.indexOf(u'&', from);
    }
    out += text.mid(from);
    return out;
}

QString readText(const ZipArchive& archive, const QString& part) {
    const QByteArray bytes = archive.read(part, ImportLimits::maxEntryBytes);
    try {
        return ImportFile::decodeUtf8(bytes);
    } catch (const AppException&) {
        throw AppException(
            QStringLiteral("The workbook part %1 is not valid UTF-8 text").arg(part));
    }
}

// The failure's text as the reader reports it: the sentence and, when there is one, its cause.
QString failureText(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppException*>(&error)) {
        return app->details() ? app->message() + QStringLiteral(": ") + *app->details()
                              : app->message();
    }
    return QString::fromLocal8Bit(error.what());
}

void checkWorkbookSize(const QByteArray& workbook) {
    if (workbook.size() > ImportLimits::maxFileBytes) {
        throw AppException(QStringLiteral("The file is too large to import (more than %1 MB)")
                               .arg(ImportLimits::maxFileBytes / (1024 * 1024)));
    }
}

// The captures of every match of a pattern, in document order.
QStringList capturesOf(const QRegularExpression& pattern, const QString& text) {
    QStringList out;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        out << it.next().captured(1);
    }
    return out;
}

bool isXmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// One cell element as found in a row: its column, what follows its reference in the start
// tag, and its content (null for a self-closing element).
struct CellElement {
    int column = 0;
    QStringView attributes;
    QStringView content;
    bool selfClosing = false;
};

// Finds the cells of a row's content: elements c whose first attribute is r holding column
// letters and digits. Calls `use` for each in document order.
template <typename Use> void forEachCell(QStringView row, Use&& use) {
    const qsizetype n = row.size();
    qsizetype from = 0;
    bool unclosed = false;
    for (;;) {
        const qsizetype start = findMarkup(row, u"<c", from);
        if (start < 0) {
            return;
        }
        from = start + 2;
        qsizetype i = start + 2;
        if (i >= n || !isXmlSpace(row[i])) {
            continue;
        }
        while (i < n && isXmlSpace(row[i])) {
            ++i;
        }
        if (i + 2 >= n || row[i] != u'r' || row[i + 1] != u'=' || row[i + 2] != u'"') {
            continue;
        }
        i += 3;
        const qsizetype lettersStart = i;
        qint64 value = 0;
        while (i < n && row[i] >= u'A' && row[i] <= u'Z') {
            // Stop counting once past the last column: the reference is refused below anyway,
            // and a long run of letters must not overflow.
            if (value <= ImportLimits::maxColumns) {
                value = value * 26 + (row[i].unicode() - 64);
            }
            ++i;
        }
        const qsizetype digitsStart = i;
        while (i < n && row[i] >= u'0' && row[i] <= u'9') {
            ++i;
        }
        if (digitsStart == lettersStart || i == digitsStart || i >= n || row[i] != u'"') {
            continue;
        }
        if (value > ImportLimits::maxColumns) {
            throw AppException(
                QStringLiteral("The cell reference %1 lies beyond the last column XFD")
                    .arg(row.mid(lettersStart, qMin<qsizetype>(i - lettersStart, 32))));
        }
        ++i;
        const qsizetype close = findMarkup(row, u">", i);
        if (close < 0) {
            return;
        }
        CellElement cell;
        cell.column = static_cast<int>(value - 1);
        cell.attributes = row.mid(i, close - i);
        if (close > i && row[close - 1] == u'/') {
            cell.selfClosing = true;
            from = close + 1;
        } else {
            // Once no "</c>" is left, none of the cells after can close either: they are not
            // searched again, which would take time in the square of the row's length.
            const qsizetype end = unclosed ? -1 : findMarkup(row, u"</c>", close + 1);
            if (end < 0) {
                unclosed = true;
                continue;
            }
            cell.content = row.mid(close + 1, end - close - 1);
            from = end + 4;
        }
        use(cell);
    }
}

// The text between `open` and the first `close` after it, or a null view.
QStringView between(QStringView text, QStringView open, QStringView close) {
    const qsizetype start = findMarkup(text, open);
    if (start < 0) {
        return {};
    }
    const qsizetype end = findMarkup(text, close, start + open.size());
    if (end < 0) {
        return {};
    }
    return text.mid(start + open.size(), end - start - open.size());
}

// A shared-string reference: a whole number written in plain digits.
int sharedIndex(QStringView raw) {
    if (raw.isEmpty() || raw.size() > 9) {
        return -1;
    }
    int value = 0;
    for (const QChar c : raw) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A cell's text: a view into the sheet's part or the shared strings where it stands there as it
// reads, else into `decoded`, which then holds it; `whole` is the text the view spans whole,
// when it is one (a shared string, a decoded text), so that it can be kept without a copy.
struct CellText {
    QStringView view;
    const QString* whole = nullptr;
};

CellText decodedText(QStringView text, QString& decoded) {
    if (!text.contains(u'&')) {
        return {text};
    }
    decoded = decodeEntities(text);
    return {decoded, &decoded};
}

CellText cellText(const CellElement& cell, const QStringList& sharedStrings, QString& decoded) {
    if (cell.selfClosing) {
        return {};
    }
    const QStringView raw = between(cell.content, u"<v>", u"</v>");
    if (holdsMarkup(cell.attributes, u"t=\"s\"") && !raw.isEmpty()) {
        const int index = sharedIndex(raw);
        if (index >= 0 && index < sharedStrings.size()) {
            return {sharedStrings[index], &sharedStrings[index]};
        }
        return {raw};
    }
    if (holdsMarkup(cell.attributes, u"t=\"inlineStr\"")) {
        const qsizetype start = findMarkup(cell.content, u"<is><t");
        if (start >= 0) {
            const qsizetype open = findMarkup(cell.content, u">", start + 6);
            if (open >= 0) {
                const qsizetype end = findMarkup(cell.content, u"</t></is>", open + 1);
                if (end >= 0) {
                    return decodedText(cell.content.mid(open + 1, end - open - 1), decoded);
                }
            }
        }
        return {raw};
    }
    return decodedText(raw, decoded);
}

} // namespace

QStringList XlsxImportService::getSheetNames(const QByteArray& workbook, QString* failure) {
    try {
        checkWorkbookSize(workbook);
        const ZipArchive archive(workbook);
        if (!archive.contains(workbookPart)) {
            return {};
        }
        return _parseSheetNamesFromXml(readText(archive, workbookPart));
    } catch (const std::exception& error) {
        if (failure != nullptr) {
            *failure = failureText(error);
        }
        return {};
    }
}

QList<ImportedRow> XlsxImportService::parseSheet(const QByteArray& workbook,
                                                 const QString& sheetName, QString* failure) {
    try {
        checkWorkbookSize(workbook);
        const ZipArchive archive(workbook);
        const QString workbookXml = readText(archive, workbookPart);
        const int index = static_cast<int>(_parseSheetNamesFromXml(workbookXml).indexOf(sheetName));
        if (index < 0) {
            return {};
        }
        const QString relsXml = readText(archive, relationshipsPart);
        const std::optional<QString> rId = _getSheetRId(workbookXml, index);
        if (!rId) {
            return {};
        }
        const std::optional<QString> target = _resolveRelationship(relsXml, *rId);
        if (!target) {
            return {};
        }
        // A target that starts with "/" is named from the root of the archive; any other is
        // relative to the folder of the workbook part.
        QString sheetPart;
        if (target->startsWith(u'/')) {
            sheetPart = target->mid(1);
        } else {
            sheetPart = QStringLiteral("xl/") + *target;
        }
        QStringList sharedStrings;
        if (archive.contains(sharedStringsPart)) {
            sharedStrings = _parseSharedStrings(readText(archive, sharedStringsPart));
        }
        return _parseSheetData(readText(archive, sheetPart), sharedStrings);
    } catch (const std::exception& error) {
        if (failure != nullptr) {
            *failure = failureText(error);
        }
        return {};
    }
}

QStringList XlsxImportService::_parseSheetNamesFromXml(const QString& workbookXml) {
    static const QRegularExpression pattern(QString::fromUtf8(R"re(<sheet[^>]+name="([^"]*)")re"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList names = capturesOf(pattern, workbookXml);
    for (QString& name : names) {
        name = decodeEntities(name);
    }
    return names;
}

std::optional<QString> XlsxImportService::_getSheetRId(const QString& workbookXml, int index) {
    static const QRegularExpression namedFirst(
        QString::fromUtf8(R"re(<sheet[^>]+name="[^"]*"[^>]+r:id="([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyOrder(QString::fromUtf8(R"re(<sheet[^>]+r:id="([^"]*)")re"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&namedFirst, &anyOrder}) {
        const QStringList ids = capturesOf(*pattern, workbookXml);
        if (ids.size() > index) {
            return ids[index];
        }
    }
    return std::nullopt;
}

std::optional<QString> XlsxImportService::_resolveRelationship(const QString& relsXml,
                                                               const QString& rId) {
    // Each relationship element is matched once with its identifier captured and compared,
    // rather than with a pattern built around the identifier: such a pattern would be compiled
    // anew for every sheet read. An element holds one Id, so the first element whose Id is the
    // one sought is the same either way.
    static const QRegularExpression idFirst(
        QString::fromUtf8(R"re(Relationship[^>]+Id="([^"]*)"[^>]+Target="([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression targetFirst(
        QString::fromUtf8(R"re(Relationship[^>]+Target="([^"]*)"[^>]+Id="([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = idFirst.globalMatch(relsXml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedView(1) == rId) {
            return match.captured(2);
        }
    }
    for (auto it = targetFirst.globalMatch(relsXml); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedView(2) == rId) {
            return match.captured(1);
        }
    }
    return std::nullopt;
}

QStringList XlsxImportService::_parseSharedStrings(QStringView xml) {
    QStringList strings;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = findMarkup(xml, u"<si>", from);
        if (start < 0) {
            break;
        }
        const qsizetype end = findMarkup(xml, u"</si>", start + 4);
        if (end < 0) {
            break;
        }
        if (strings.size() >= ImportLimits::maxSharedStrings) {
            throw AppException(QStringLiteral("The workbook holds more than %1 shared texts")
                                   .arg(ImportLimits::maxSharedStrings));
        }
        const QStringView item = xml.mid(start + 4, end - start - 4);
        from = end + 5;

        // Rich text keeps its runs in several <t> elements: their texts joined make the entry.
        QString text;
        qsizetype at = 0;
        for (;;) {
            const qsizetype open = findMarkup(item, u"<t", at);
            if (open < 0) {
                break;
            }
            const qsizetype gt = findMarkup(item, u">", open + 2);
            if (gt < 0) {
                break;
            }
            const qsizetype close = findMarkup(item, u"</t>", gt + 1);
            if (close < 0) {
                break;
            }
            text += decodeEntities(item.mid(gt + 1, close - gt - 1));
            at = close + 4;
        }
        strings << text;
    }
    return strings;
}

QList<ImportedRow> XlsxImportService::_parseSheetData(QStringView xml,
                                                      const QStringList& sharedStrings) {
    std::optional<ImportRows> rows;
    bool haveHeader = false;
    // Which of the ten columns each wanted cell index feeds; one header cell can feed several
    // (a "Libellé" header is both the description and, by its first letter, the length).
    std::vector<std::pair<int, int>> wanted;
    int descriptionColumn = -1;
    ImportColumns columns;
    // On the application's own sheet: the section of the last band read.
    QString bandSection;

    qsizetype from = 0;
    for (;;) {
        const qsizetype start = findMarkup(xml, u"<row", from);
        if (start < 0) {
            break;
        }
        const qsizetype gt = findMarkup(xml, u">", start + 4);
        if (gt < 0) {
            break;
        }
        if (xml[gt - 1] == u'/') {
            from = gt + 1; // a self-closing row holds no cells
            continue;
        }
        const qsizetype end = findMarkup(xml, u"</row>", gt + 1);
        if (end < 0) {
            break;
        }
        const QStringView content = xml.mid(gt + 1, end - gt - 1);
        from = end + 6;

        if (!haveHeader) {
            // Only the header's filled cells are kept, in column order: the gaps between them
            // are empty texts, which match no keyword, and a header may reach column XFD.
            std::map<int, QString> cells;
            bool anyCell = false;
            forEachCell(content, [&](const CellElement& cell) {
                anyCell = true;
                QString decoded;
                QString text =
                    cellText(cell, sharedStrings, decoded).view.toString().toLower().trimmed();
                if (text.isEmpty()) {
                    cells.erase(cell.column);
                } else {
                    cells[cell.column] = std::move(text);
                }
            });
            if (!anyCell) {
                continue;
            }
            haveHeader = true;
            QStringList header;
            QList<int> headerColumns;
            for (auto& [column, text] : cells) {
                header << text;
                headerColumns << column;
            }
            columns = ImportColumns::find(header);
            for (int& index : columns.index) {
                if (index >= 0) {
                    index = headerColumns[index];
                }
            }
            rows.emplace(columns);
            descriptionColumn = columns.index[ImportColumns::description];
            if (descriptionColumn < 0) {
                return {};
            }
            for (int column = 0; column < ImportColumns::count; ++column) {
                if (columns.index[column] >= 0) {
                    wanted.emplace_back(columns.index[column], column);
                }
            }
            continue;
        }

        std::array<QString, ImportColumns::count> decoded;
        std::array<CellText, ImportColumns::count> texts{};
        forEachCell(content, [&](const CellElement& cell) {
            for (const auto& [index, column] : wanted) {
                if (index == cell.column) {
                    texts[column] = cellText(cell, sharedStrings, decoded[column]);
                }
            }
        });
        std::array<QStringView, ImportColumns::count> cells;
        for (int column = 0; column < ImportColumns::count; ++column) {
            cells[column] = texts[column].view;
        }
        const CellText& descriptionText = texts[ImportColumns::description];
        const QStringView descriptionView = descriptionText.view.trimmed();
        // A description that is a shared string as it stands is kept without a copy.
        const QString description = descriptionText.whole != nullptr &&
                                            descriptionView.size() == descriptionText.whole->size()
                                        ? *descriptionText.whole
                                        : descriptionView.toString();
        if (description.isEmpty()) {
            if (const std::optional<QString> section = columns.bandSection(cells)) {
                bandSection = *section;
            }
            continue;
        }
        if (rows->size() >= ImportLimits::maxRows) {
            throw AppException(
                QStringLiteral("The sheet holds more than %1 rows").arg(ImportLimits::maxRows));
        }
        ImportedRow& row = rows->add(description, cells);
        if (columns.ownSheet()) {
            row.sectionName = bandSection;
        }
    }
    return rows ? rows->take() : QList<ImportedRow>();
}
