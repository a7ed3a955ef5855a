#pragma once

#include "domain/entities/computation_row.h"
#include "domain/entities/grand_total_parts.h"

#include <QString>

#include <array>

/// Whether the figures the sheet and its documents add up over rows stay within what the sheet
/// admits (FigureBounds): each row's quantity, amount and four cost shares, and every sum of
/// them (the grand total, the section subtotals, the totals of each cost type), in whatever
/// order or grouping a view adds them. Rows that each fit can still pass the bound together, so
/// it is the sum of the figures' sizes that must stay within it: it bounds every sum any view
/// takes. The grand total takes the margin and the second tax on top of the sheet's total, so
/// that sum, with them, must stay within the bound too.
class SheetTotals {
public:
    explicit SheetTotals(GrandTotalParts::Percentages percentages = {})
        : m_percentages(percentages) {}

    /// Counts the row in. False when one of its own figures is not within the bounds.
    bool add(const ComputationRow& row);
    /// Every figure counted so far, and every sum of them, the grand total with its margin and
    /// second tax included, is within the amounts' bound.
    bool fits() const;

    /// Whether rows may enter a sheet: `entering` join the `rowCount` rows `rowAt` gives, less
    /// the one whose identifier is `leavingId` (the row an edit replaces; none when empty).
    /// Refused when an entering row holds a number past its bound (a field, or a figure
    /// computed from its fields), or when the sums would pass theirs, the grand total at the
    /// bar's `percentages` included. A sheet whose sums an older file (or percentages set over
    /// another project's sheet) already took past the bound still takes a change that makes
    /// none of them larger.
    template <typename RowAt, typename Rows>
    static bool admits(qsizetype rowCount, RowAt rowAt, const Rows& entering,
                       const QString& leavingId = {},
                       GrandTotalParts::Percentages percentages = {}) {
        SheetTotals before(percentages);
        SheetTotals after(percentages);
        for (qsizetype i = 0; i < rowCount; ++i) {
            const ComputationRow& row = rowAt(i);
            before.add(row);
            if (leavingId.isEmpty() || row.id != leavingId) {
                after.add(row);
            }
        }
        for (const ComputationRow& row : entering) {
            if (!row.hasFiniteNumbers() || !row.fitsFigureBounds() || !SheetTotals().add(row)) {
                return false;
            }
            after.add(row);
        }
        return after.fits() || (!before.fits() && after.noLargerThan(before));
    }

private:
    /// No sum is larger than the other's.
    bool noLargerThan(const SheetTotals& other) const;

    GrandTotalParts::Percentages m_percentages;
    /// The sums of the sizes of the amounts and of each cost share.
    double m_amounts = 0.0;
    std::array<double, 4> m_shares{};
    bool m_fits = true;
};
