#pragma once

#include <cmath>

/// The largest figures the sheet admits and its screens and documents are laid out to show.
/// An amount stays below 2^53 cents, where a double still holds every cent, and a contract of a
/// hundred billion (in euros or in FCFA) fits; a measure (a dimension, a multiplier, a quantity)
/// stays within a billion of its unit.
namespace FigureBounds {

/// Every amount, subtotal, total and unit price, in magnitude.
inline constexpr double maxAmount = 9e13;
/// Every dimension, multiplier and quantity, in magnitude.
inline constexpr double maxMeasure = 1e9;

/// Finite and no larger than maxAmount in magnitude.
inline bool amountFits(double value) {
    return std::isfinite(value) && std::fabs(value) <= maxAmount;
}

/// Finite and no larger than maxMeasure in magnitude.
inline bool measureFits(double value) {
    return std::isfinite(value) && std::fabs(value) <= maxMeasure;
}

} // namespace FigureBounds
