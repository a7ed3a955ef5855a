#pragma once

#include "domain/entities/variant_record.h"

#include <QList>

/// The comparison of a variant's approved amounts with its baseline, over all of its records.
/// Every figure keeps full precision; only its display is rounded.
struct QuadroComparativo {
    /// The net change that stays within the contract's limit, in percent of the baseline.
    static constexpr double limitPercent = 10.0;

    double baselineTotal = 0.0;
    double approvedTotal = 0.0;
    /// The amounts by which lowered quantities reduce the bill, as positive sums of
    /// |delta × price| (with a negative price a lowered quantity still adds here).
    double decreases = 0.0;
    /// The amounts of raised quantities, delta × price without absolute value.
    double increases = 0.0;
    double netDelta = 0.0;

    /// One pass over the records in list order.
    static QuadroComparativo of(const QList<VariantRecord>& records);

    /// The net change in percent of the baseline total; 0 while that total is not above 0.
    double netPercent() const;
    /// True while the net change is at most the limit either way (the limit itself within);
    /// false when the percentage is not a number.
    bool isWithinLimits() const;

    bool operator==(const QuadroComparativo&) const = default;
};
