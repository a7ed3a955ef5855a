/*
 * Imports rows from delimited text. The bytes are decoded as UTF-8 and cut into lines and cells;
 * the first line that is not blank is taken as the header and mapped to the known columns, and
 * later lines become rows, section bands or skipped lines. Problems with the content are listed in
 * the result's errors, while exceeding a row or column limit raises AppException. Importing from a
 * file does the same work on a worker, and the remaining helpers turn single cells into numbers
 * and units.
 */
#include "services/imports/excel_import_service.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/worker_task.h"
#include "services/imports/import_columns.h"
#include "services/imports/import_file.h"
#include "services/imports/import_limits.h"
#include "services/imports/import_rows.h"
#include "services/imports/markup_search.h"
#include "services/imports/number_cell.h"

#include <QVarLengthArray>

#include <optional>

namespace {

QString tooManyRows() {
    return QStringLiteral("The file holds more than %1 rows").arg(ImportLimits::maxRows);
}

} // namespace

namespace {

// Any other failure of the reading is reported as the file's.
ImportResult readAndImport(const QString& path, const QString& extension) {
    try {
        return ExcelImportService::importFromBytes(ImportFile::read(path), extension);
    } catch (const AppException&) {
        // Passed on unchanged, so that a message such as the row limit's reaches the caller and is
        // not replaced by the general one below.
        throw;
    } catch (const std::exception& error) {
        throw AppException(QStringLiteral("Failed to read the file"),
                           QString::fromLocal8Bit(error.what()));
    }
}

} // namespace

// The path is taken by value so that the coroutine owns it while suspended. A missing file is
// reported as an error in the result, not as an exception.
QCoro::Task<ImportResult> ExcelImportService::importFromFile(QString path) {
    if (ImportFile::isMissing(path)) {
        ImportResult missing;
        missing.errors << QStringLiteral("File not found");
        co_return missing;
    }
    const QString lower = path.toLower();
    const qsizetype dot = lower.lastIndexOf(u'.');
    // "Plan.v2.CSV" gives "csv". Without a dot the whole path stands in, which matches no known
    // extension and is read with commas.
    const QString extension = dot >= 0 ? lower.mid(dot + 1) : lower;

    // Kept out of the co_await expression: GCC 12 destroys temporaries of a lambda built
    // inside one twice.
    auto read = [path, extension] { return readAndImport(path, extension); };
    auto task = runOnWorker(std::move(read));
    co_return co_await task;
}

ImportResult ExcelImportService::importFromBytes(const QByteArray& bytes,
                                                 const QString& extension) {
    const QString text = ImportFile::decodeUtf8(bytes);
    QChar separator = u',';
    if (extension == u"csv") {
        // Both characters are counted over the whole text, quoted ones included, and a tie keeps
        // the comma. "a;b;c" followed by "1,5;2;3" has four semicolons and one comma, so the
        // semicolon wins and 1,5 stays one cell.
        if (text.count(u';') > text.count(u',')) {
            separator = u';';
        }
    } else if (extension == u"tsv") {
        separator = u'\t';
    }
    return _importCsv(text, separator);
}

ImportResult ExcelImportService::_importCsv(const QString& text, QChar separator) {
    ImportResult result;
    ImportColumns columns;
    std::optional<ImportRows> rows;
    bool haveHeader = false;
    // On the application's own sheet: the section of the last band read.
    QString bandSection;

    qsizetype position = 0;
    const qsizetype size = text.size();
    while (position < size) {
        // Lines are cut before quotes are looked at, so a quoted field ends with its line. A last
        // line without a line feed runs to the end of the text.
        qsizetype end = text.indexOf(u'\n', position);
        if (end < 0) {
            end = size;
        }
        const QStringView line = QStringView(text).mid(position, end - position).trimmed();
        position = end + 1;
        if (line.isEmpty()) {
            continue;
        }

        const QStringList cells = _parseLine(line, separator);
        if (!haveHeader) {
            haveHeader = true;
            QStringList header;
            header.reserve(cells.size());
            for (const QString& cell : cells) {
                header << cell.toLower().trimmed();
            }
            columns = ImportColumns::find(header);
            // Filled in only here because it needs the columns; the lines below rely on the header
            // having come first.
            rows.emplace(columns);
            // Reading goes on after this error, but every later line then has an empty description
            // and can only be a band or be skipped.
            if (columns.index[ImportColumns::description] < 0) {
                result.errors << QStringLiteral("No description column found. Expected: ") +
                                     ImportColumns::keywords(ImportColumns::description)
                                         .join(QStringLiteral(", "));
            }
            continue;
        }

        // A column the header lacks, or one beyond the end of a short line, stays an empty view.
        // The views point into this line's cells and are valid for this pass only.
        std::array<QStringView, ImportColumns::count> lineCells;
        for (int column = 0; column < ImportColumns::count; ++column) {
            const int index = columns.index[column];
            if (index >= 0 && index < cells.size()) {
                lineCells[column] = cells[index];
            }
        }
        const QString description = lineCells[ImportColumns::description].trimmed().toString();
        if (description.isEmpty()) {
            // A line without a description may still be a band, whose section then applies to the
            // rows after it; otherwise it counts as skipped.
            if (const std::optional<QString> section = columns.bandSection(lineCells)) {
                bandSection = *section;
            } else {
                ++result.skippedCount;
            }
            continue;
        }
        // Checked before adding, so exactly maxRows rows are still accepted. Bands and skipped
        // lines do not count towards the limit.
        if (rows->size() >= ImportLimits::maxRows) {
            throw AppException(tooManyRows());
        }
        ImportedRow& row = rows->add(description, lineCells);
        if (columns.ownSheet()) {
            row.sectionName = bandSection;
        }
    }

    // Also the outcome for a text made of blank lines only.
    if (!haveHeader) {
        return ImportResult{.rows = {}, .errors = {QStringLiteral("Empty file")}};
    }
    result.rows = rows->take();
    // Added only when nothing else was reported, so a missing description column is not followed
    // by a second error.
    if (result.rows.isEmpty() && result.errors.isEmpty()) {
        result.errors << QStringLiteral("No data rows found");
    }
    result.importedCount = static_cast<int>(result.rows.size());
    return result;
}

// The line a,"b,c",d gives the fields a, then b,c, then d. A quote left open makes the rest of the
// line one field, and an empty line gives one empty field.
QStringList ExcelImportService::_parseLine(QStringView line, QChar separator) {
    // Quotes only group: they are dropped and have no escape, so "" inside a quoted field
    // switches the quoted state off and on again and leaves nothing behind.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            // The separator announces one more field after the current one. With a limit of 3, the
            // third separator raises, so three fields pass and a fourth does not.
            if (fields.size() + 1 >= ImportLimits::maxColumns) {
                throw AppException(QStringLiteral("A line holds more than %1 columns")
                                       .arg(ImportLimits::maxColumns));
            }
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

int ExcelImportService::_findCol(const QStringList& headerCells, const QStringList& keywords) {
    return ImportColumns::findCleaned(ImportColumns::cleanHeader(headerCells), keywords);
}

// A text that cannot be read gives 0, the same as a written 0; _readNum keeps the two apart.
double ExcelImportService::_parseNum(QStringView text) {
    return _readNum(text).value_or(0.0);
}

std::optional<double> ExcelImportService::_readNum(QStringView text) {
    const NumberCell cell = NumberCell::of(text);
    if (cell.form == NumberForm::unread) {
        return std::nullopt;
    }
    return cell.value(cell.ambiguous() ? cell.ownConvention() : NumberConvention::english);
}

// The tests run in order and the first match wins. A text that matches none, an empty one
// included, gives m2.
UnitType ExcelImportService::_parseUnit(QStringView text) {
    // Lower-cased on the stack: the unit of every row of a sheet passes here.
    text = text.trimmed();
    QVarLengthArray<char16_t, 32> lowered;
    for (const QChar c : text) {
        lowered.append(c.toLower().unicode());
    }
    const QStringView unit(lowered.data(), lowered.size());
    const auto holds = [unit](QStringView word) { return holdsMarkup(unit, word); };
    if (holds(u"m2") || holds(u"m²")) {
        return UnitType::m2;
    }
    if (holds(u"m3") || holds(u"m³")) {
        return UnitType::m3;
    }
    // A lone "m" is compared whole, because the letter also occurs in other units, such as
    // "ensemble".
    if (holds(u"ml") || unit == u"m") {
        return UnitType::ml;
    }
    if (holds(u"kg")) {
        return UnitType::kg;
    }
    if (unit == u"u" || holds(u"pce") || holds(u"pièce") || holds(u"unit")) {
        return UnitType::unit;
    }
    if (holds(u"ft") || holds(u"forfait") || holds(u"ff")) {
        return UnitType::forfait;
    }
    // The label the application itself writes for a lump sum of works, so that its own
    // workbooks read back as they were written.
    if (unit == u"ens" || unit == u"ensemble") {
        return UnitType::ensemble;
    }
    return UnitType::m2;
}
