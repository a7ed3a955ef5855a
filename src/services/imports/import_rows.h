#pragma once

#include "services/imports/import_columns.h"
#include "services/imports/imported_row.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

/// The rows one read gives, gathered line by line. A line's number cells wait in their read
/// form until every line is in, since a number column's cells decide together how its cells
/// that read two ways ("1,234") are read: by the convention most of its cells that only one
/// convention reads are written in ("1,234.5" or "1.234,5"), else each by its own.
class ImportRows {
public:
    explicit ImportRows(const ImportColumns& columns);

    /// Adds the row of one data line (ImportColumns::buildRow); gives it for what the reader
    /// knows beside its cells, such as the section of a band above it.
    ImportedRow& add(const QString& description,
                     const std::array<QStringView, ImportColumns::count>& cells);
    qsizetype size() const { return m_rows.size(); }

    /// The rows, their numbers read by their columns' conventions: a unit price derived from
    /// the total where the price is 0, dimensions and quantity only when above 0, and the
    /// unread and ambiguous cells counted.
    QList<ImportedRow> take();

private:
    void finish(ImportedRow& row, const ImportColumns::NumberCells& numbers) const;

    ImportColumns m_columns;
    std::array<bool, ImportColumns::numberColumns.size()> m_tells{};
    QList<ImportedRow> m_rows;
    std::vector<ImportColumns::NumberCells> m_numbers;
    std::array<NumberColumnVotes, ImportColumns::numberColumns.size()> m_votes{};
};
