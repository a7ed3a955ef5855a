#include "core/utils/quantity_calculator.h"

namespace {

// NaN compares unequal to 0 and so passes through unchanged, as the products below do.
double factor(std::optional<double> value) {
    return (!value || *value == 0.0) ? 1.0 : *value;
}

} // namespace

double QuantityCalculator::calculate(CalcMode mode, std::optional<double> length,
                                     std::optional<double> width, std::optional<double> height,
                                     double multiplier) {
    const double m = multiplier == 0.0 ? 1.0 : multiplier;
    const double l = factor(length);
    const double w = factor(width);
    const double h = factor(height);
    switch (mode) {
    case CalcMode::perimeter:
        return m * 2.0 * (l + w);
    case CalcMode::circular:
        return m * pi * l * l;
    case CalcMode::count:
        return m;
    case CalcMode::area:
    case CalcMode::volume:
        break;
    }
    // An area row has no height, which counts as 1, so area and volume share the product.
    return m * l * w * h;
}

UsedDimensions QuantityCalculator::usedDimensions(CalcMode mode) {
    switch (mode) {
    case CalcMode::perimeter:
        return {.length = true, .width = true};
    case CalcMode::circular:
        return {.length = true};
    case CalcMode::count:
        return {};
    case CalcMode::area:
    case CalcMode::volume:
        break;
    }
    return {.length = true, .width = true, .height = true};
}
