#pragma once

#include "services/imports/imported_row.h"

#include <QStringList>

#include <array>

/// The ten columns an imported sheet is read from, found by keywords in its header.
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
        total
    };
    static constexpr int count = 10;

    /// The column's keywords in English, French and Italian, in the order they are tried.
    static const QStringList& keywords(Column column);

    /// Finds every column in header cells that are already lower-cased and trimmed.
    static ImportColumns find(const QStringList& headerCells);

    /// The header cells as they are matched: only a-z, U+00E0 to U+00FF, digits, dots and
    /// spaces kept, then trimmed.
    static QStringList cleanHeader(const QStringList& headerCells);
    /// The index of the first cleaned cell that starts with one of the keywords, or -1.
    static int findCleaned(const QStringList& cleanedCells, const QStringList& keywords);

    /// The index of each column among the cells of a line, -1 when the header has none.
    std::array<int, count> index{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    /// The row for one data line, given each column's cell as it stands in the line ("" for a
    /// missing column or cell) and the line's trimmed, non-empty description.
    static ImportedRow buildRow(const QString& description,
                                const std::array<QStringView, count>& cells);
};
