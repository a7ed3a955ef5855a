/*
 * Builds an .xlsx file through libxlsxwriter and returns its bytes. The workbook owns the writer's
 * handle, its formats and a temporary folder; the sheets and formats it hands out are thin
 * pointers into that handle and must not be used once it is finished or destroyed. Cell writes
 * resolve a style to a shared format, check the position and the value, and turn a writer error
 * into an AppException. Finishing closes the handle, which produces the file, and then reads that
 * file back.
 */
#include "services/exports/xlsx_workbook.h"

#include "core/errors/app_exceptions.h"
#include "services/exports/xlsx_cell_text.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <xlsxwriter.h>

namespace {

const QString kWriteFailed = QStringLiteral("Failed to write the workbook");

// The step goes in front of the writer's own message in the exception's detail, so a failure tells
// which call was refused.
void check(lxw_error error, const char* step) {
    if (error != LXW_NO_ERROR) {
        throw AppException(kWriteFailed,
                           QStringLiteral("%1: %2").arg(QLatin1String(step),
                                                        QString::fromUtf8(lxw_strerror(error))));
    }
}

lxw_row_t rowIndex(int row) {
    // LXW_ROW_MAX is a count, so the last valid index is one below it. The test runs on the signed
    // value, because a negative row would turn into a large unsigned one in the cast.
    if (row < 0 || row >= LXW_ROW_MAX) {
        throw AppException(kWriteFailed, QStringLiteral("row %1 is outside the sheet").arg(row));
    }
    return static_cast<lxw_row_t>(row);
}

lxw_col_t columnIndex(int column) {
    // Tested before the cast: lxw_col_t has 16 bits, so column 65536 would otherwise wrap to 0 and
    // overwrite the first column.
    if (column < 0 || column >= LXW_COL_MAX) {
        throw AppException(kWriteFailed,
                           QStringLiteral("column %1 is outside the sheet").arg(column));
    }
    return static_cast<lxw_col_t>(column);
}

// The writer reads 0x000000 as "no colour": black has a value of its own.
lxw_color_t colour(std::uint32_t rgb) {
    // Bits above the 24 colour bits are dropped first, so 0xFF000000 also ends up as 0 and is
    // written as black.
    rgb &= 0xFFFFFF;
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

std::uint8_t line(XlsxStyle::Line value) {
    switch (value) {
    case XlsxStyle::Line::none:
        return LXW_BORDER_NONE;
    case XlsxStyle::Line::thin:
        return LXW_BORDER_THIN;
    case XlsxStyle::Line::medium:
        return LXW_BORDER_MEDIUM;
    }
    // Reached only by a value that is none of the enumerators.
    return LXW_BORDER_NONE;
}

void checkFinite(double value) {
    // The writer would print "nan" or "inf" into the sheet and leave a file Excel refuses.
    if (!std::isfinite(value)) {
        throw AppException(kWriteFailed,
                           QStringLiteral("a cell holds a value that is not a number"));
    }
}

} // namespace

// The folder comes first, as the paths are derived from it; QTemporaryDir replaces the XXXXXX with
// a unique part. The path is kept as a member because finish() reads the file back from it.
XlsxWorkbook::XlsxWorkbook(const QString& temporaryRoot)
    : m_folder(QDir(temporaryRoot.isEmpty() ? QDir::tempPath() : temporaryRoot)
                   .filePath(QStringLiteral("quillbrook-xlsx-XXXXXX"))) {
    if (!m_folder.isValid()) {
        throw AppException(kWriteFailed, m_folder.errorString());
    }
    m_path = QFile::encodeName(m_folder.filePath(QStringLiteral("workbook.xlsx")));
    m_folderPath = QFile::encodeName(m_folder.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE; // merged ranges need the whole sheet in memory
    // The writer's own temporary files go into the same private folder and disappear with it.
    options.tmpdir = m_folderPath.data();
    options.use_zip64 = LXW_FALSE;
    m_workbook = workbook_new_opt(m_path.constData(), &options);
    // A throw from here skips the destructor, but m_folder is already built and still removes its
    // folder.
    if (m_workbook == nullptr) {
        throw AppException(kWriteFailed, QStringLiteral("the writer could not start a workbook"));
    }
}

// After finish() the handle is null and there is nothing to release. The folder is removed after
// this body, when m_folder is destroyed.
XlsxWorkbook::~XlsxWorkbook() {
    if (m_workbook != nullptr) {
        // Unfinished (a failure while filling it): release it without writing it out.
        lxw_workbook_free(m_workbook);
    }
}

// The handle doubles as the open flag: finish() sets it to null.
void XlsxWorkbook::ensureOpen() const {
    if (m_workbook == nullptr) {
        throw AppException(kWriteFailed, QStringLiteral("the workbook is already finished"));
    }
}

// The texts of all sheets pass through here, so the count covers the whole workbook.
QByteArray XlsxWorkbook::cellText(const QString& text) {
    XlsxCellText::Fitted fitted = XlsxCellText::fitted(text);
    if (fitted.shortened) {
        ++m_shortenedTexts;
    }
    return fitted.text.toUtf8();
}

XlsxSheet XlsxWorkbook::addSheet(const QString& name) {
    ensureOpen();
    if (name.isEmpty()) {
        throw AppException(kWriteFailed, QStringLiteral("a sheet needs a name"));
    }
    const QByteArray utf8 = name.toUtf8();
    // Asked before adding the sheet, because adding answers a refusal with a null pointer only,
    // while this gives a reason to put in the exception.
    const lxw_error invalid = workbook_validate_sheet_name(m_workbook, utf8.constData());
    if (invalid != LXW_NO_ERROR) {
        throw AppException(kWriteFailed, QStringLiteral("sheet name \"%1\": %2")
                                             .arg(name, QString::fromUtf8(lxw_strerror(invalid))));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(m_workbook, utf8.constData());
    if (sheet == nullptr) {
        throw AppException(kWriteFailed, QStringLiteral("sheet \"%1\" was refused").arg(name));
    }
    return XlsxSheet(this, sheet);
}

// Looks the style up among the formats already made and builds one only when none is equal. The
// default style gets a null format, which the writer takes as its default look. The returned
// pointer belongs to the workbook.
XlsxFormat XlsxWorkbook::format(const XlsxStyle& style) {
    ensureOpen();
    if (style == XlsxStyle{}) {
        return XlsxFormat();
    }
    if (const auto found = m_formats.find(style); found != m_formats.end()) {
        return XlsxFormat(found->second);
    }
    lxw_format* format = workbook_add_format(m_workbook);
    if (format == nullptr) {
        throw AppException(kWriteFailed, QStringLiteral("the writer could not add a format"));
    }
    if (style.bold) {
        format_set_bold(format);
    }
    format_set_font_size(format, style.fontSize);
    if (style.fontColour) {
        format_set_font_color(format, colour(*style.fontColour));
    }
    if (style.fillColour) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, colour(*style.fillColour));
    }
    switch (style.horizontal) {
    case XlsxStyle::Align::none:
        break;
    case XlsxStyle::Align::left:
        format_set_align(format, LXW_ALIGN_LEFT);
        break;
    case XlsxStyle::Align::centre:
        format_set_align(format, LXW_ALIGN_CENTER);
        break;
    case XlsxStyle::Align::right:
        format_set_align(format, LXW_ALIGN_RIGHT);
        break;
    }
    if (style.verticalCentre) {
        // The writer keeps horizontal and vertical alignment apart, so this call does not undo the
        // one above.
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (style.border != XlsxStyle::Line::none) {
        format_set_border(format, line(style.border));
        if (style.borderColour) {
            format_set_border_color(format, colour(*style.borderColour));
        }
    }
    // Must come after the border, which sets all four sides and would overwrite this line. Without
    // a bottom colour of its own, the line keeps the border colour set above.
    if (style.bottom != XlsxStyle::Line::none) {
        format_set_bottom(format, line(style.bottom));
        if (style.bottomColour) {
            format_set_bottom_color(format, colour(*style.bottomColour));
        }
    }
    if (!style.numberFormat.empty()) {
        format_set_num_format(format, style.numberFormat.c_str());
    }
    // Stored only once fully set up, since later cells with an equal style get this format as it
    // stands.
    m_formats.emplace(style, format);
    return XlsxFormat(format);
}

QByteArray XlsxWorkbook::finish() {
    ensureOpen();
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr; // closing releases it, whatever the outcome
    // The formats were released with the workbook's handle or are about to be, so no pointer to
    // them may stay behind.
    m_formats.clear();
    // The file is put together only on closing, so it can be read back only after this succeeds.
    check(workbook_close(workbook), "closing");
    QFile file(QString::fromLocal8Bit(m_path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppException(kWriteFailed, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        throw AppException(kWriteFailed, QStringLiteral("the written workbook is empty"));
    }
    file.close();
    // The bytes are in memory now, so the file need not take up disk space until the object goes.
    file.remove();
    return bytes;
}

void XlsxSheet::setColumnWidth(int column, double width) {
    const lxw_col_t col = columnIndex(column);
    // The range is a single column, and the null format leaves the column without a default look.
    check(worksheet_set_column(m_sheet, col, col, width, nullptr), "column width");
}

void XlsxSheet::setRowHeight(int row, double height) {
    check(worksheet_set_row(m_sheet, rowIndex(row), height, nullptr), "row height");
}

// The overloads that take a style resolve it through XlsxWorkbook::format, which raises once the
// workbook is finished, and leave the writing and its checks to the overloads that take a format.
void XlsxSheet::writeText(int row, int column, const QString& text, const XlsxStyle& style) {
    writeText(row, column, text, m_workbook->format(style));
}

void XlsxSheet::writeNumber(int row, int column, double value, const XlsxStyle& style) {
    writeNumber(row, column, value, m_workbook->format(style));
}

void XlsxSheet::writeFormula(int row, int column, const QString& formula, double cachedValue,
                             const XlsxStyle& style) {
    writeFormula(row, column, formula, cachedValue, m_workbook->format(style));
}

void XlsxSheet::writeBlank(int row, int column, const XlsxStyle& style) {
    writeBlank(row, column, m_workbook->format(style));
}

void XlsxSheet::writeText(int row, int column, const QString& text, XlsxFormat format) {
    if (text.isEmpty()) {
        // The writer would leave no cell at all; keep the look.
        if (format.m_format != nullptr) {
            writeBlank(row, column, format);
        }
        // With the default format, an empty text writes nothing.
        return;
    }
    const QByteArray utf8 = m_workbook->cellText(text);
    check(worksheet_write_string(m_sheet, rowIndex(row), columnIndex(column), utf8.constData(),
                                 format.m_format),
          "text cell");
}

void XlsxSheet::writeNumber(int row, int column, double value, XlsxFormat format) {
    checkFinite(value);
    check(
        worksheet_write_number(m_sheet, rowIndex(row), columnIndex(column), value, format.m_format),
        "number cell");
}

void XlsxSheet::writeFormula(int row, int column, const QString& formula, double cachedValue,
                             XlsxFormat format) {
    // The cached value is stored next to the formula as given; nothing here computes the formula
    // to compare the two.
    checkFinite(cachedValue);
    check(worksheet_write_formula_num(m_sheet, rowIndex(row), columnIndex(column),
                                      formula.toUtf8().constData(), format.m_format, cachedValue),
          "formula cell");
}

void XlsxSheet::writeBlank(int row, int column, XlsxFormat format) {
    check(worksheet_write_blank(m_sheet, rowIndex(row), columnIndex(column), format.m_format),
          "blank cell");
}

void XlsxSheet::mergeText(int firstRow, int firstColumn, int lastRow, int lastColumn,
                          const QString& text, const XlsxStyle& style) {
    mergeText(firstRow, firstColumn, lastRow, lastColumn, text, m_workbook->format(style));
}

void XlsxSheet::mergeText(int firstRow, int firstColumn, int lastRow, int lastColumn,
                          const QString& text, XlsxFormat format) {
    // Unlike writeText, an empty text does not return early, so the range is still merged. The
    // writer refuses a range of a single cell, which then raises AppException.
    const QByteArray utf8 = m_workbook->cellText(text);
    check(worksheet_merge_range(m_sheet, rowIndex(firstRow), columnIndex(firstColumn),
                                rowIndex(lastRow), columnIndex(lastColumn), utf8.constData(),
                                format.m_format),
          "merged range");
}
