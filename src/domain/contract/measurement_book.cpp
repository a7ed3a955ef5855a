#include "domain/contract/measurement_book.h"

#include <algorithm>

namespace MeasurementBook {

double progressPercent(double billTotal, double measuredTotal) {
    if (!(billTotal > 0.0)) {
        return 0.0;
    }
    return std::clamp(measuredTotal / billTotal * 100.0, 0.0, 999.0);
}

double itemPercent(double planned, double executed) {
    if (planned > 0.0) {
        return executed / planned * 100.0;
    }
    return executed > 0.0 ? 999.0 : 0.0;
}

} // namespace MeasurementBook
