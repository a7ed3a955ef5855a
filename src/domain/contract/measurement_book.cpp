/*
 * Turns pairs of sums into percentages and compares a certified row with its edited copy, keeping
 * no state. The two percentages treat a missing plan differently, so one cannot stand in for the
 * other.
 */
#include "domain/contract/measurement_book.h"

#include <algorithm>

namespace MeasurementBook {

double progressPercent(double billTotal, double measuredTotal) {
    // Negated so that a NaN bill total also gives 0.
    if (!(billTotal > 0.0)) {
        return 0.0;
    }
    return std::clamp(measuredTotal / billTotal * 100.0, 0.0, 999.0);
}

bool changesCertifiedFigures(const ComputationRow& certified, const ComputationRow& edited) {
    // Numbers are compared without a tolerance, so even a rounding difference in the price counts
    // as a change.
    return edited.description != certified.description || edited.length != certified.length ||
           edited.width != certified.width || edited.height != certified.height ||
           edited.multiplier != certified.multiplier || edited.calcMode != certified.calcMode ||
           edited.manualQuantity != certified.manualQuantity ||
           edited.unitType != certified.unitType || edited.unitPrice != certified.unitPrice ||
           edited.category != certified.category;
}

double itemPercent(double planned, double executed) {
    if (planned > 0.0) {
        return executed / planned * 100.0;
    }
    return executed > 0.0 ? 999.0 : 0.0;
}

} // namespace MeasurementBook
