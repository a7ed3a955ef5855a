/*
 * Turns the bytes of an xlsx package into plain values that a test can compare. `read` opens the
 * package once, parses the styles and the shared strings, then follows each sheet entry through
 * its relationship id to the part that holds its cells. Styles and strings must come first,
 * because a cell stores only positions in those two lists and `readSheet` resolves them into a
 * look and a text as it goes. A part that can't be read counts as empty XML, so the result then
 * simply has fewer entries.
 */
#include "support/xlsx_inspect.h"

#include <QXmlStreamReader>
#include <QtDebug>

#include <cmath>
#include <zip.h>

namespace XlsxInspect {
namespace {

// Owns the open libzip handle. A null `zip` means the package couldn't be opened; `names` then
// gives an empty list and `read` gives no value, so callers need no separate check.
struct Archive {
    zip_t* zip = nullptr;
    explicit Archive(const QByteArray& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to take ownership of the buffer. It reads straight from `bytes`,
        // which therefore has to outlive this object.
        zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
        if (source != nullptr) {
            // On success the archive takes over the source, so it is freed by hand only when
            // opening fails.
            zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (zip == nullptr) {
                zip_source_free(source);
            }
        }
        if (zip == nullptr) {
            qWarning("not a zip package: %s", zip_error_strerror(&error));
        }
        // Must come after the warning, since the message text belongs to `error`.
        zip_error_fini(&error);
    }
    ~Archive() {
        if (zip != nullptr) {
            // Closes the archive without writing anything and releases the source along with it.
            zip_discard(zip);
        }
    }
    QStringList names() const {
        QStringList out;
        const zip_int64_t count = zip == nullptr ? 0 : zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            out << QString::fromUtf8(zip_get_name(zip, i, 0));
        }
        return out;
    }
    std::optional<QByteArray> read(const QString& name) const {
        if (zip == nullptr) {
            return std::nullopt;
        }
        // Keeps the encoded name alive for both lookups below, which take a raw pointer.
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t stat;
        if (zip_stat(zip, utf8.constData(), 0, &stat) != 0) {
            return std::nullopt;
        }
        zip_file_t* file = zip_fopen(zip, utf8.constData(), 0);
        if (file == nullptr) {
            return std::nullopt;
        }
        // `stat.size` is the uncompressed size, so one read is expected to fill the array.
        QByteArray data(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        // A short or failed read (-1) gives no value rather than partial data. An entry of length
        // zero passes and gives an empty array, which differs from a missing one.
        if (got != static_cast<zip_int64_t>(stat.size)) {
            return std::nullopt;
        }
        return data;
    }
};

// Drops the alpha pair from an eight-digit colour: "ff1f4e78" becomes "1F4E78". Other lengths are
// only put in upper case, and a colour without an `rgb` attribute, such as a theme colour, gives
// an empty string.
QString rgb(const QXmlStreamAttributes& attributes) {
    const QString argb = attributes.value(QLatin1String("rgb")).toString();
    return argb.size() == 8 ? argb.mid(2).toUpper() : argb.toUpper();
}

// Lookup tables from the styles part. `formats` is keyed by the declared id; the lists are indexed
// by the order of their elements, so each element must add an entry even when it sets nothing.
// `xfs` holds the combined looks that cells point to.
struct Styles {
    QMap<int, QString> formats;
    QList<Look> fonts;
    QList<QString> fills;
    QList<Look> borders;
    QList<Look> xfs;
};

// Reads the part in a single pass. Each `xf` is resolved on the spot, which relies on number
// formats, fonts, fills and borders standing before `cellXfs`, as the format's schema orders them.
Styles readStyles(const QByteArray& xml) {
    Styles styles;
    QXmlStreamReader reader(xml);
    // Tracks the enclosing collection, because names repeat: `color` occurs in fonts and in
    // borders, and `font` or `fill` may also occur in differential styles, which must not shift
    // the positions here.
    enum { none, fonts, fills, borders, cellXfs } area = none;
    QString borderSide;
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        if (reader.isEndElement()) {
            if (name == u"fonts" || name == u"fills" || name == u"borders" || name == u"cellXfs") {
                area = none;
            }
            // An empty element such as `<left/>` also reports an end, so the side never outlasts
            // its own element.
            if (name == u"left" || name == u"bottom" || name == u"right" || name == u"top") {
                borderSide.clear();
            }
            continue;
        }
        if (!reader.isStartElement()) {
            continue;
        }
        const auto attributes = reader.attributes();
        if (name == u"numFmt") {
            styles.formats.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                                  attributes.value(QLatin1String("formatCode")).toString());
        } else if (name == u"fonts") {
            area = fonts;
        } else if (name == u"fills") {
            area = fills;
        } else if (name == u"borders") {
            area = borders;
        } else if (name == u"cellXfs") {
            area = cellXfs;
        } else if (area == fonts && name == u"font") {
            styles.fonts.append(Look{});
        } else if (area == fonts && name == u"b") {
            styles.fonts.last().bold = true;
        } else if (area == fonts && name == u"sz") {
            styles.fonts.last().fontSize = attributes.value(QLatin1String("val")).toDouble();
        } else if (area == fonts && name == u"color") {
            styles.fonts.last().fontColour = rgb(attributes);
        } else if (area == fills && name == u"fill") {
            // Holds the position of a fill that has no foreground colour.
            styles.fills.append(QString());
        } else if (area == fills && name == u"fgColor") {
            styles.fills.last() = rgb(attributes);
        } else if (area == borders && name == u"border") {
            styles.borders.append(Look{});
        } else if (area == borders &&
                   (name == u"left" || name == u"bottom" || name == u"right" || name == u"top")) {
            // Copied because the view returned by the reader doesn't survive the next read. Right
            // and top are remembered too, so that their colours aren't taken for those of left or
            // bottom.
            borderSide = name.toString();
            if (borderSide == u"left") {
                styles.borders.last().border = attributes.value(QLatin1String("style")).toString();
            } else if (borderSide == u"bottom") {
                styles.borders.last().bottom = attributes.value(QLatin1String("style")).toString();
            }
        } else if (area == borders && name == u"color") {
            if (borderSide == u"left") {
                styles.borders.last().borderColour = rgb(attributes);
            } else if (borderSide == u"bottom") {
                styles.borders.last().bottomColour = rgb(attributes);
            }
        } else if (area == cellXfs && name == u"xf") {
            Look look;
            const int font = attributes.value(QLatin1String("fontId")).toInt();
            if (font < styles.fonts.size()) {
                // Copies the whole look, so it has to run before the fill and border fields are
                // set. A missing `fontId` reads as 0, the first font; an index past the end leaves
                // the defaults.
                look = styles.fonts[font];
            }
            const int fill = attributes.value(QLatin1String("fillId")).toInt();
            if (fill < styles.fills.size()) {
                look.fillColour = styles.fills[fill];
            }
            const int border = attributes.value(QLatin1String("borderId")).toInt();
            if (border < styles.borders.size()) {
                const Look& lines = styles.borders[border];
                look.border = lines.border;
                look.borderColour = lines.borderColour;
                look.bottom = lines.bottom;
                look.bottomColour = lines.bottomColour;
            }
            // Only formats declared in the part are known. A built-in id without a declaration
            // gives an empty string.
            look.numberFormat =
                styles.formats.value(attributes.value(QLatin1String("numFmtId")).toInt());
            styles.xfs.append(look);
        } else if (area == cellXfs && name == u"alignment") {
            // `alignment` is a child of `xf`, so it belongs to the look appended last.
            styles.xfs.last().horizontal = attributes.value(QLatin1String("horizontal")).toString();
            styles.xfs.last().vertical = attributes.value(QLatin1String("vertical")).toString();
        }
    }
    return styles;
}

// Gives the strings in `si` order, which is the index that cells use. An item without text still
// takes its place as an empty string.
QStringList readSharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si") {
            strings.append(QString());
        } else if (reader.isStartElement() && reader.name() == u"t") {
            // Appends because rich text splits one item into several runs: "Net " and "total"
            // become "Net total".
            strings.last() += reader.readElementText();
        }
    }
    return strings;
}

// The file keeps a width with the cell padding of the default font (7-pixel digits, 5 pixels
// of padding); the writer takes it in characters.
double characters(double stored) {
    // Undoes the padding and rounds to two decimals. A stored 10.71 gives (74.97 - 5) / 7 =
    // 9.9957, hence 10.0.
    return std::round((stored * 7.0 - 5.0) / 7.0 * 100.0) / 100.0;
}

// Walks the sheet's start elements. `reference` remembers the latest `c`, so the `f`, `v` and `t`
// elements that follow fill in that cell.
Sheet readSheet(const QByteArray& xml, const QStringList& strings, const Styles& styles) {
    Sheet sheet;
    sheet.xml = xml;
    QXmlStreamReader reader(xml);
    QString reference;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            continue;
        }
        const auto name = reader.name();
        const auto attributes = reader.attributes();
        if (name == u"col") {
            const int first = attributes.value(QLatin1String("min")).toInt();
            const int last = attributes.value(QLatin1String("max")).toInt();
            // One `col` element can cover a span: min 2 and max 4 set the same width for columns
            // 2, 3 and 4.
            for (int c = first; c <= last; ++c) {
                sheet.columnWidths.insert(
                    c, characters(attributes.value(QLatin1String("width")).toDouble()));
            }
        } else if (name == u"row") {
            if (attributes.hasAttribute(QLatin1String("ht"))) {
                sheet.rowHeights.insert(attributes.value(QLatin1String("r")).toInt(),
                                        attributes.value(QLatin1String("ht")).toDouble());
            }
        } else if (name == u"c") {
            reference = attributes.value(QLatin1String("r")).toString();
            Cell cell;
            cell.kind = attributes.value(QLatin1String("t")).toString();
            // A cell without a type is a number by default. A styled cell with no content also
            // gets "n" here, and `hasValue` staying false tells it apart.
            if (cell.kind.isEmpty()) {
                cell.kind = QStringLiteral("n");
            }
            // A missing `s` reads as 0, which selects the first look.
            const int style = attributes.value(QLatin1String("s")).toInt();
            if (style < styles.xfs.size()) {
                cell.look = styles.xfs[style];
            }
            sheet.cells.insert(reference, cell);
        } else if (name == u"f") {
            sheet.cells[reference].formula = reader.readElementText();
        } else if (name == u"v") {
            Cell& cell = sheet.cells[reference];
            const QString value = reader.readElementText();
            cell.hasValue = true;
            // For a shared string the value is an index, so "2" becomes the third string; an index
            // outside the list gives an empty text.
            cell.text = cell.kind == u"s" ? strings.value(value.toInt()) : value;
        } else if (name == u"t") {
            Cell& cell = sheet.cells[reference];
            cell.hasValue = true;
            // Inline text may come in several runs too, so they are joined.
            cell.text += reader.readElementText();
        } else if (name == u"mergeCell") {
            sheet.merges << attributes.value(QLatin1String("ref")).toString();
        }
    }
    return sheet;
}

} // namespace

// The first sheet with the name wins. The reference points into `sheets`, so it is valid only
// while the workbook lives unchanged; an unknown name gives a shared empty sheet.
const Sheet& Workbook::sheet(const QString& name) const {
    static const Sheet none;
    for (const Sheet& s : sheets) {
        if (s.name == name) {
            return s;
        }
    }
    return none;
}

// Opens the package anew on each call. No value means that the package can't be opened or that the
// part is missing or can't be read in full.
std::optional<QByteArray> part(const QByteArray& bytes, const QString& name) {
    return Archive(bytes).read(name);
}

Workbook read(const QByteArray& bytes) {
    Workbook workbook;
    const Archive archive(bytes);
    workbook.partNames = archive.names();
    const Styles styles = readStyles(archive.read(QStringLiteral("xl/styles.xml")).value_or(""));
    const QStringList strings =
        readSharedStrings(archive.read(QStringLiteral("xl/sharedStrings.xml")).value_or(""));

    // Sheet names in order, each with its part through the workbook's relationships.
    QMap<QString, QString> targets;
    QXmlStreamReader relations(
        archive.read(QStringLiteral("xl/_rels/workbook.xml.rels")).value_or(""));
    while (!relations.atEnd()) {
        relations.readNext();
        if (relations.isStartElement() && relations.name() == u"Relationship") {
            targets.insert(relations.attributes().value(QLatin1String("Id")).toString(),
                           relations.attributes().value(QLatin1String("Target")).toString());
        }
    }
    QXmlStreamReader book(archive.read(QStringLiteral("xl/workbook.xml")).value_or(""));
    while (!book.atEnd()) {
        book.readNext();
        if (book.isStartElement() && book.name() == u"sheet") {
            const QString name = book.attributes().value(QLatin1String("name")).toString();
            QString target =
                targets.value(book.attributes().value(QLatin1String("r:id")).toString());
            // A target is either absolute in the package or relative to the workbook's folder.
            // Both "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" become
            // "xl/worksheets/sheet1.xml", the form of entry names.
            if (target.startsWith(u'/')) {
                target = target.mid(1);
            } else {
                target.prepend(QStringLiteral("xl/"));
            }
            // A sheet whose part is missing still gets its name and an empty entry, which keeps
            // `sheetNames` and `sheets` aligned by index.
            Sheet sheet = readSheet(archive.read(target).value_or(""), strings, styles);
            sheet.name = name;
            workbook.sheetNames << name;
            workbook.sheets << sheet;
        }
    }
    return workbook;
}

} // namespace XlsxInspect
