#pragma once

#include <QString>

/// How far one item of the bill (one exact description) has been executed.
struct ItemProgress {
    /// The rows' description as stored: case, accents and blanks count.
    QString description;
    /// The sum of the bill rows' quantities; 0 without bill rows.
    double plannedQuantity = 0.0;
    /// The sum of the measurement rows' quantities, certified or not.
    double executedQuantity = 0.0;
    /// The price of the last bill row in the sheet's order; 0 without bill rows.
    double unitPrice = 0.0;
    /// Executed over planned in percent, not clamped; without a plan 999 once anything was
    /// executed, else 0.
    double percent = 0.0;
    /// Any bill or measurement row of the item is extra work.
    bool isExtra = false;

    /// More executed than planned, where something was planned.
    bool isOverBudget() const {
        return plannedQuantity > 0.0 && executedQuantity > plannedQuantity;
    }

    /// The colour an item's figures take.
    enum class Tone { onTrack, nearBudget, overBudget };
    /// Over budget first; otherwise near its budget above 80 %.
    Tone tone() const {
        if (isOverBudget()) {
            return Tone::overBudget;
        }
        return percent > 80.0 ? Tone::nearBudget : Tone::onTrack;
    }

    bool operator==(const ItemProgress&) const = default;
};
