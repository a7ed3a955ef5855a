/*
 * Adds up a variant's baseline and approved amounts, then derives the net change held against the
 * limit. The sums are stored by of(), while the percentage and the limit check are worked out from
 * them on each call.
 */
#include "domain/contract/quadro_comparativo.h"

#include <cmath>

QuadroComparativo QuadroComparativo::of(const QList<VariantRecord>& records) {
    QuadroComparativo quadro;
    for (const VariantRecord& record : records) {
        const double delta = record.approvedQuantity - record.baselineQuantity;
        quadro.baselineTotal += record.baselineQuantity * record.unitPrice;
        quadro.approvedTotal += record.approvedQuantity * record.unitPrice;
        // From 10 down to 8 at price 5 adds 10 to the decreases; an unchanged quantity adds to
        // neither sum.
        if (delta < 0) {
            quadro.decreases += std::abs(delta * record.unitPrice);
        } else if (delta > 0) {
            quadro.increases += delta * record.unitPrice;
        }
    }
    // Taken from the totals because increases less decreases would differ once a price is
    // negative.
    quadro.netDelta = quadro.approvedTotal - quadro.baselineTotal;
    return quadro;
}

double QuadroComparativo::netPercent() const {
    return baselineTotal > 0 ? netDelta / baselineTotal * 100.0 : 0.0;
}

bool QuadroComparativo::isWithinLimits() const {
    // A NaN compares false, so it is outside.
    return std::abs(netPercent()) <= limitPercent;
}
