#pragma once

#include "services/exports/xlsx_style.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class XlsxWorkbook;

/// A style resolved to the workbook's format once, for loops that write many cells alike.
class XlsxFormat {
public:
    XlsxFormat() = default;

private:
    friend class XlsxWorkbook;
    friend class XlsxSheet;
    explicit XlsxFormat(lxw_format* format)
        : m_format(format) {}
    lxw_format* m_format = nullptr;
};

/// One sheet of an XlsxWorkbook. Rows and columns count from 0. Every call checks what the
/// writer answers and raises AppException on a refusal, so a half-written workbook never
/// reaches the caller as if it were whole.
class XlsxSheet {
public:
    void setColumnWidth(int column, double width);
    void setRowHeight(int row, double height);

    /// Always a text cell, whatever the text starts with: "=1+1" stays the text "=1+1". The
    /// text is made fit for a cell first (XlsxCellText::fitted): characters XML cannot carry
    /// become U+FFFD and a text longer than a cell holds is cut with an end mark, so no text
    /// ever makes the writer refuse the sheet or leaves a part that is not well-formed.
    void writeText(int row, int column, const QString& text, const XlsxStyle& style = {});
    void writeNumber(int row, int column, double value, const XlsxStyle& style = {});
    /// A formula ("=G7*I7") with the value it computes, kept for viewers that do not
    /// recalculate.
    void writeFormula(int row, int column, const QString& formula, double cachedValue,
                      const XlsxStyle& style = {});
    /// A cell with a style and no value.
    void writeBlank(int row, int column, const XlsxStyle& style);
    /// Merges the range and puts the text, as a text cell made fit as writeText's, in its
    /// first cell.
    void mergeText(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text,
                   const XlsxStyle& style = {});

    // The same with a format resolved beforehand by XlsxWorkbook::format.
    void writeText(int row, int column, const QString& text, XlsxFormat format);
    void writeNumber(int row, int column, double value, XlsxFormat format);
    void writeFormula(int row, int column, const QString& formula, double cachedValue,
                      XlsxFormat format);
    void writeBlank(int row, int column, XlsxFormat format);
    void mergeText(int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text,
                   XlsxFormat format);

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook* workbook, lxw_worksheet* sheet)
        : m_workbook(workbook)
        , m_sheet(sheet) {}

    XlsxWorkbook* m_workbook;
    lxw_worksheet* m_sheet;
};

/// A workbook built in memory and handed back as the bytes of an .xlsx file. The writer can
/// only write to a file, so the workbook lives in a private temporary folder of its own, which
/// is removed with the object whether or not the workbook was finished.
class XlsxWorkbook {
public:
    /// Opens a new workbook in a fresh folder under `temporaryRoot` (the system's temporary
    /// folder when empty). Raises AppException when the folder or the workbook cannot be made.
    explicit XlsxWorkbook(const QString& temporaryRoot = {});
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    /// Adds a sheet after the others. A name the format refuses (empty, longer than 31
    /// characters, holding one of []:*?/\, starting or ending with an apostrophe, or already
    /// taken) raises AppException naming it.
    XlsxSheet addSheet(const QString& name);

    /// The workbook's one format for the style, made on first use.
    XlsxFormat format(const XlsxStyle& style);

    /// Writes the workbook out and returns its bytes. The workbook cannot be used afterwards.
    QByteArray finish();

    /// How many texts written so far were cut to fit a cell.
    int shortenedTexts() const { return m_shortenedTexts; }

private:
    friend class XlsxSheet;
    void ensureOpen() const;
    /// The text as a cell holds it, in UTF-8, counting a cut.
    QByteArray cellText(const QString& text);

    QTemporaryDir m_folder;
    QByteArray m_path;
    QByteArray m_folderPath;
    lxw_workbook* m_workbook = nullptr;
    std::map<XlsxStyle, lxw_format*> m_formats;
    int m_shortenedTexts = 0;
};
