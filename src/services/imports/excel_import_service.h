#pragma once

#include "core/enums/unit_type.h"
#include "services/imports/import_result.h"

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

/// Reads a bill of quantities kept as a CSV (comma or semicolon) or TSV file. Holds no state.
class ExcelImportService {
public:
    /// The rows of the CSV or TSV file at the path; the separator follows the extension. The
    /// file is read and parsed off the calling thread. A missing or empty file, a header
    /// without a description column and a file without data lines come back as the result's
    /// errors; a file that cannot be read, is too large, is not UTF-8 or holds more rows or
    /// columns than ImportLimits allows raises AppException.
    static QCoro::Task<ImportResult> importFromFile(QString path);

    /// As importFromFile, for the file's bytes and its lower-cased extension.
    static ImportResult importFromBytes(const QByteArray& bytes, const QString& extension);

    // The header, number and unit rules, shared with the workbook reader.

    /// The index of the first header cell that, cleaned of everything but letters, digits, dots
    /// and spaces, equals or starts with one of the keywords; -1 when none does.
    static int _findCol(const QStringList& headerCells, const QStringList& keywords);
    /// A number cell read as the only cell of its column (NumberCell): thousands in groups of
    /// their true shape, blanks dropped; a text that only one convention reads by that one
    /// ("1,234.5", "1.234,5", "1,234,567", "1.234.567", "12,5"), a single separator before
    /// three digits as a decimal one ("1,234" is 1.234). 0 for an empty text; none for anything
    /// else ("1,2,3", "12 €") and for a number too large to hold.
    static std::optional<double> _readNum(QStringView text);
    /// _readNum, 0 where it reads no number.
    static double _parseNum(QStringView text);
    static UnitType _parseUnit(QStringView text);

private:
    static ImportResult _importCsv(const QString& text, QChar separator);
    static QStringList _parseLine(QStringView line, QChar separator);
};
