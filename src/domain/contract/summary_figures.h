#pragma once

#include "core/enums/category_type.h"
#include "domain/entities/computation_row.h"
#include "domain/entities/sheet_sections.h"

#include <QList>
#include <QString>

#include <functional>

/// The figures of a sheet's summary, shared by the summary screen and its PDF so that the two
/// can never disagree: the row count, the sheet total T, the figures of each work category, the
/// cost by type, the safety costs, the grand total with the margin, the labour hours, the
/// section totals and the five largest rows. Nothing is rounded: callers round for display.
struct SummaryFigures {
    /// One work category, in the order its first row appears.
    struct Category {
        CategoryType category = CategoryType::customNote;
        int rowCount = 0;
        double total = 0.0;
        /// Its share of T in percent; 0 when T is not above 0.
        double share = 0.0;
    };

    enum class CostType { labor, material, equipment, overhead };
    /// One cost type worth more than 0, in the order labour, material, equipment, overhead.
    struct CostLine {
        CostType type = CostType::labor;
        double amount = 0.0;
    };

    /// The rows of one section label; the rows without a section come last under "—".
    struct Section {
        QString label;
        double total = 0.0;
    };

    /// One of the largest rows.
    struct TopRow {
        /// Its position among the rows given.
        qsizetype row = 0;
        QString description;
        CategoryType category = CategoryType::customNote;
        double amount = 0.0;
    };

    int rowCount = 0;
    /// T: the sum of every row's quantity times unit price.
    double total = 0.0;
    QList<Category> categories;
    double labor = 0.0;
    double material = 0.0;
    double equipment = 0.0;
    double overhead = 0.0;
    double safetyTotal = 0.0;
    double marginPercent = 0.0;
    /// T × m / 100.
    double marginAmount = 0.0;
    /// G = T + T × m / 100.
    double grandTotal = 0.0;
    /// H: labour over the hourly rate, 0 without a rate or labour above 0.
    double hours = 0.0;
    /// D = H / 8.
    double days = 0.0;
    /// Every section label in the order it first appears, then "—" when a row has no section.
    QList<Section> sections;
    /// At least one row has a section name.
    bool hasNamedSection = false;
    /// The rows worth more than 0, largest first (equal amounts in the sheet's order), five at
    /// most.
    QList<TopRow> topRows;

    static constexpr qsizetype topRowCount = 5;
    static constexpr double hoursPerDay = 8.0;
    /// The label of the rows without a section.
    static QString noSectionLabel();

    using RowAt = std::function<const ComputationRow&(qsizetype)>;

    /// The figures of `rowCount` rows, the one at position i being `rowAt(i)`.
    static SummaryFigures of(qsizetype rowCount, const RowAt& rowAt, double hourlyRate,
                             double marginPercent);
    /// The same over any list that gives its rows by `size()` and `operator[]`.
    template <typename Rows>
    static SummaryFigures of(const Rows& rows, double hourlyRate, double marginPercent) {
        return of(rows.size(), SheetSections::readerOf(rows), hourlyRate, marginPercent);
    }

    /// The cost-by-type block shows: labour, material or equipment is above 0 (overhead alone
    /// does not bring it up).
    bool showsCostByType() const { return labor > 0 || material > 0 || equipment > 0; }
    /// C: the sum of the four cost types.
    double costTypesTotal() const { return labor + material + equipment + overhead; }
    /// The cost types above 0, in their fixed order.
    QList<CostLine> costLines() const;
    double amountOf(CostType type) const;

    /// The width weight of a cost type's segment in the stacked bar: 1000 × amount / C,
    /// rounded half up and kept within 1 .. 1000.
    static int chartWeight(double amount, double costTypesTotal);
    /// From this weight on a segment is wide enough to carry its share.
    static constexpr int minWeightWithShare = 81;
};
