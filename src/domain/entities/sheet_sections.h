#pragma once

#include "domain/entities/computation_row.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

/// How a list of rows falls into sections, for every view and document that shows the rows in
/// groups: the label of a section name, the first and the last row of each section, where the
/// documents' zone and section bands stand, and each section's subtotal.
///
/// A section is every row with one exact, non-empty section name, wherever those rows stand in
/// the list: rows of one name that are not next to each other make one section, whose first
/// row carries its header and whose last row is followed by its subtotal. A row with an empty
/// section name belongs to no section. Everything is counted over the rows given, in their
/// order, so the shown rows of a search give the sections and subtotals of the shown rows.
///
/// Bands follow another rule, that of the printed table: a band stands before a row whose name
/// differs from the one of the last band, so a section that comes back after another section
/// gets a second band; a row without a name neither gets a band nor ends the current one.
class SheetSections {
public:
    struct Section {
        /// The exact section name the rows share; never empty.
        QString name;
        qsizetype firstRow = 0;
        qsizetype lastRow = 0;
        qsizetype rowCount = 0;
        /// The sum of the rows' totals, in row order and unrounded.
        double subtotal = 0.0;
    };

    /// Gives the row at a position among the rows walked; the row given may last only until the
    /// next call.
    using RowAt = std::function<const ComputationRow&(qsizetype)>;
    /// Reads any list that gives its rows by `size()` and `operator[]`: by reference where the
    /// list holds its rows, else one row at a time (a list of shared rows gives each row, with its
    /// order number, as a value), the row read lasting until the next read.
    template <typename Rows> static RowAt readerOf(const Rows& rows) {
        if constexpr (std::is_reference_v<decltype(rows[0])>) {
            return [&rows](qsizetype i) -> const ComputationRow& { return rows[i]; };
        } else {
            auto current = std::make_shared<std::optional<ComputationRow>>();
            return [&rows, current](qsizetype i) -> const ComputationRow& {
                return current->emplace(rows[i]);
            };
        }
    }

    SheetSections() = default;

    /// The sections of `rowCount` rows, the one at position i being `rowAt(i)`: an accessor lets
    /// a filtered view or a list of shared rows be walked without copying its rows.
    static SheetSections of(qsizetype rowCount, const RowAt& rowAt);
    /// The sections of any list that gives its rows by `size()` and `operator[]`.
    template <typename Rows> static SheetSections of(const Rows& rows) {
        return of(rows.size(), readerOf(rows));
    }

    /// The label a section name shows under; empty for no section. Names that are no trade
    /// show as "Elenco Prezzi". The labels are the same in every language.
    static QString label(const QString& sectionName);
    /// The stored section name that shows under a label, read back from a document: the trade
    /// of "Maçonnerie" is "masonry", "Elenco Prezzi" gives "elenco_prezzi". None for a text
    /// that is no label.
    static std::optional<QString> nameOfLabel(QStringView label);

    qsizetype rowCount() const { return m_rows.size(); }
    /// The sections in the order of their first rows.
    const QList<Section>& sections() const { return m_sections; }
    /// The row's section; nullptr for a row without a section name.
    const Section* sectionOf(qsizetype row) const;
    /// The row is the first of its section: the section's header stands before it.
    bool startsSection(qsizetype row) const;
    /// The row is the last of its section: the section's subtotal follows it.
    bool endsSection(qsizetype row) const;

    /// A section band, with the label of the row's section name, stands before the row.
    bool sectionBandBefore(qsizetype row) const { return m_rows.at(row).sectionBand; }
    /// A zone band, with the row's zone name, stands before the row: the row has a zone and it
    /// differs from the zone of the last zone band. A row without a zone ends no zone.
    bool zoneBandBefore(qsizetype row) const { return m_rows.at(row).zoneBand; }

    /// The sum of the totals of all rows walked, with or without a section, in row order.
    double total() const { return m_total; }

private:
    struct RowPlace {
        qint32 section = -1;
        bool sectionBand = false;
        bool zoneBand = false;
    };

    QList<Section> m_sections;
    QList<RowPlace> m_rows;
    double m_total = 0.0;
};
