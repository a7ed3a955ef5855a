#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

/// Reads a written .xlsx package back (libzip and the XML of its parts) so tests can check
/// what a viewer would find: sheet names, cells with their kind, value, formula and look,
/// column widths, row heights and merged ranges.
namespace XlsxInspect {

struct Look {
    bool bold = false;
    double fontSize = 11.0;
    QString fontColour;   // "RRGGBB", empty when unset
    QString fillColour;   // "RRGGBB", empty when unset
    QString horizontal;   // "left", "center", "right" or empty
    QString vertical;     // "center" or empty
    QString border;       // left side's style: "thin", "medium" or empty
    QString borderColour; // "RRGGBB"
    QString bottom;       // bottom side's style
    QString bottomColour;
    QString numberFormat; // the format code, empty for general
};

struct Cell {
    QString kind;    // "s" shared text, "inlineStr", "str" formula text, "n" number, "" blank
    QString text;    // the text of a text cell, the value of the others as written
    QString formula; // without the leading "="
    bool hasValue = false;
    double number() const { return text.toDouble(); }
    Look look;
};

struct Sheet {
    QString name;
    QMap<QString, Cell> cells;      // by reference ("J7")
    QMap<int, double> columnWidths; // 1-based column number, in characters
    QMap<int, double> rowHeights;   // 1-based row number
    QStringList merges;             // "A1:B1"
    QByteArray xml;

    /// The cell, or an empty one when the sheet has none there.
    Cell cell(const QString& reference) const { return cells.value(reference); }
    bool has(const QString& reference) const { return cells.contains(reference); }
};

struct Workbook {
    QStringList sheetNames;
    QList<Sheet> sheets;
    QStringList partNames;
    const Sheet& sheet(const QString& name) const;
};

/// The package's contents; QFAIL-style failures are reported by an empty workbook with no
/// parts (and a warning), so callers check `partNames`.
Workbook read(const QByteArray& bytes);

/// One part's bytes, or none when the package lacks it.
std::optional<QByteArray> part(const QByteArray& bytes, const QString& name);

} // namespace XlsxInspect
