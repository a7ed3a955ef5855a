/*
 * Reads typed text as a finite double in two variants that share their steps: trim, give the
 * caller's value when nothing is left, parse, then turn infinities and NaN into none.
 */
#include "presentation/models/typed_numbers.h"

#include "core/utils/number_formatter.h"

#include <cmath>

namespace TypedNumbers {

namespace {
// A failed parse passes through as none, and the value is read only once there is one.
std::optional<double> finite(std::optional<double> value) {
    return value && std::isfinite(*value) ? value : std::nullopt;
}
} // namespace

std::optional<double> number(const QString& text, double whenEmpty) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return whenEmpty;
    }
    return finite(NumberFormatter::parseFormatted(trimmed));
}

std::optional<double> amount(const QString& text, CurrencyType currency, double whenEmpty) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return whenEmpty;
    }
    return finite(NumberFormatter::parseAmount(trimmed, currency));
}

} // namespace TypedNumbers
