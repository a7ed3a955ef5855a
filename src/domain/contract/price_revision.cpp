/*
 * Measures how far a price moved from its contract price and values the part beyond the tolerance;
 * compensation() is gated by exceedsAlea(), which rests on variationPercent().
 */
#include "domain/contract/price_revision.h"

#include <cmath>

double PriceRevision::variationPercent() const {
    if (!(contractPrice > 0.0)) {
        return 0.0;
    }
    return (actualPrice - contractPrice) / contractPrice * 100.0;
}

bool PriceRevision::exceedsAlea() const {
    return std::abs(variationPercent()) > aleaPercent;
}

double PriceRevision::compensation() const {
    if (!exceedsAlea()) {
        return 0.0;
    }
    // Contract price 100, actual 115, tolerance 10, quantity 20: the excess is 15 − 10 = 5 and the
    // compensation 100; at 85 it is −100.
    const double excess =
        std::abs(actualPrice - contractPrice) - aleaPercent * contractPrice / 100.0;
    // Rounding can leave nothing here although the percentage test passed.
    if (!(excess > 0.0)) {
        return 0.0;
    }
    const double amount = quantity * excess;
    return actualPrice > contractPrice ? amount : -amount;
}

double totalCompensationOf(const QList<PriceRevision>& revisions) {
    double total = 0.0;
    for (const PriceRevision& revision : revisions) {
        total += revision.compensation();
    }
    return total;
}
