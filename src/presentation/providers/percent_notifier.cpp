/*
 * Clamps a percentage before storing it: 130 becomes 100.
 */
#include "presentation/providers/percent_notifier.h"

#include <algorithm>
#include <cmath>

void PercentNotifier::set(double percent) {
    // std::clamp would let NaN through, since its comparisons are all false.
    if (std::isnan(percent)) {
        return;
    }
    const double clamped = std::clamp(percent, 0.0, 100.0);
    if (clamped != state()) {
        setState(clamped);
    }
}
