#pragma once

#include "core/enums/calc_mode.h"

#include <optional>

/// Which of the three dimensions a calculation mode multiplies in.
struct UsedDimensions {
    bool length = false;
    bool width = false;
    bool height = false;

    bool operator==(const UsedDimensions&) const = default;
};

/// Turns a row's calculation mode, dimensions and multiplier into its quantity.
///
/// A missing dimension and a dimension of 0 both count as 1, and so does a multiplier of 0, so
/// a row that has not been measured yet still carries a quantity of one part. Signs are kept:
/// a negative multiplier is how a surveyor deducts an opening. Nothing is rounded.
class QuantityCalculator {
public:
    static constexpr double pi = 3.141592653589793;

    static double calculate(CalcMode mode, std::optional<double> length,
                            std::optional<double> width, std::optional<double> height,
                            double multiplier);

    /// The dimensions `calculate` reads for the mode (the length is the radius when circular).
    static UsedDimensions usedDimensions(CalcMode mode);
};
