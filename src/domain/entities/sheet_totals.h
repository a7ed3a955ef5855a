#pragma once

#include "domain/entities/computation_row.h"

#include <QString>

#include <array>

/// Whether the figures the sheet and its documents add up over rows can all be held: each
/// row's quantity, amount and four cost shares, and every sum of them (the grand total, the
/// section subtotals, the totals of each cost type), in whatever order or grouping a view adds
/// them. Rows that are each finite can still pass the largest double together (two amounts of
/// 1e308), so it is the sum of the figures' sizes that must stay finite: it bounds every sum
/// any view takes.
class SheetTotals {
public:
    /// Counts the row in. False when one of its own figures is not finite.
    bool add(const ComputationRow& row);
    /// Every figure counted so far, and every sum of them, is finite.
    bool isFinite() const { return m_finite; }

    /// Whether rows may enter a sheet: `entering` join the `rowCount` rows `rowAt` gives, less
    /// the one whose identifier is `leavingId` (the row an edit replaces; none when empty).
    /// Refused when an entering row holds a number that is not finite (a field, or a figure
    /// computed from its fields), or when the sums were
    /// finite before and would not be after. A sheet whose sums an older file already made
    /// infinite still takes rows that are finite themselves.
    template <typename RowAt, typename Rows>
    static bool admits(qsizetype rowCount, RowAt rowAt, const Rows& entering,
                       const QString& leavingId = {}) {
        SheetTotals before;
        SheetTotals after;
        for (qsizetype i = 0; i < rowCount; ++i) {
            const ComputationRow& row = rowAt(i);
            before.add(row);
            if (leavingId.isEmpty() || row.id != leavingId) {
                after.add(row);
            }
        }
        for (const ComputationRow& row : entering) {
            if (!row.hasFiniteNumbers() || !SheetTotals().add(row)) {
                return false;
            }
            after.add(row);
        }
        return after.isFinite() || !before.isFinite();
    }

private:
    /// The sums of the sizes of the amounts and of each cost share.
    double m_amounts = 0.0;
    std::array<double, 4> m_shares{};
    bool m_finite = true;
};
