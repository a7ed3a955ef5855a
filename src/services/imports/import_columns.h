#pragma once

#include "services/imports/imported_row.h"
#include "services/imports/number_cell.h"

#include <QStringList>

#include <array>
#include <optional>

/// The columns an imported sheet is read from: ten found by keywords in its header, and two
/// more that only the application's own computation sheet has (its category labels, and the
/// first column, where its section bands stand).
struct ImportColumns {
    enum Column {
        description,
        unitPrice,
        quantity,
        length,
        width,
        height,
        unit,
        notes,
        section,
        total,
        category,
        band
    };
    /// The columns found by keywords, the first ones of Column.
    static constexpr int keywordCount = 10;
    static constexpr int count = 12;

    /// The column's keywords in English, French and Italian, in the order they are tried.
    static const QStringList& keywords(Column column);

    /// Finds every column in header cells that are already lower-cased and trimmed. The
    /// header of the application's own computation sheet, in any of its languages, gives its
    /// own columns: its category and band columns, and its notes.
    static ImportColumns find(const QStringList& headerCells);

    /// The header cells as they are matched: only a-z, U+00E0 to U+00FF, digits, dots and
    /// spaces kept, then trimmed.
    static QStringList cleanHeader(const QStringList& headerCells);
    /// The index of the first cleaned cell that starts with one of the keywords, or -1.
    static int findCleaned(const QStringList& cleanedCells, const QStringList& keywords);

    /// The index of each column among the cells of a line, -1 when the header has none.
    std::array<int, count> index{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    /// The length of the keyword each column's header cell was found by: the longest of the
    /// column's keywords that the cell starts with, 0 when the header has no such column.
    std::array<qsizetype, count> keywordLength{};

    /// The header is the application's own computation sheet's.
    bool ownSheet() const { return index[band] >= 0; }

    /// The number columns, in the order a line's NumberCells keeps them.
    static constexpr std::array<Column, 6> numberColumns{unitPrice, quantity, length,
                                                         width,     height,   total};
    using NumberCells = std::array<NumberCell, numberColumns.size()>;

    /// Whether a number column's cells that read as no number, or read two ways, are told: not
    /// when its header cell is a text column's by a keyword at least as long ("Libellé" is the
    /// description's, not the length's "l"; "Unit price" is the price's, not the unit's
    /// "unit"), since its cells are words.
    bool tellsNumbers(Column column) const;

    /// The row for one data line but for its numbers, given each column's cell as it stands
    /// in the line ("" for a missing column or cell) and the line's trimmed, non-empty
    /// description; the number columns' cells go to `numbers` in their read form, to be read
    /// once every line is in (ImportRows). A description behind the prefix the application
    /// writes for a category ("[DEMOLIZIONE] Mur") gives that category and the bare
    /// description; a custom note's label in the category column makes the prefix in brackets
    /// ("[Provisoire] Nettoyage") the row's note; otherwise a category label in the category
    /// column gives the category, and new construction is the rest's.
    ImportedRow buildRow(const QString& description, const std::array<QStringView, count>& cells,
                         NumberCells& numbers) const;

    /// The stored section name a line of the application's own sheet without a description
    /// names by the label in its band column; none for any other line.
    std::optional<QString> bandSection(const std::array<QStringView, count>& cells) const;
};
