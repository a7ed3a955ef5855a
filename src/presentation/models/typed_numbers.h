#pragma once

#include "core/enums/currency_type.h"

#include <QString>

#include <optional>

/// How the module dialogs and fields read what the user typed: blanks around the text are
/// ignored, either decimal separator is taken ("12,5" and "12.5" are both 12.5), and an empty
/// text gives the field's own value for nothing typed. None for a text that is no finite
/// number, which the caller refuses with a message instead of reading it as 0.
namespace TypedNumbers {

std::optional<double> number(const QString& text, double whenEmpty);
/// An amount in the currency's format: a CFA franc "15.000" is fifteen thousand.
std::optional<double> amount(const QString& text, CurrencyType currency, double whenEmpty);

} // namespace TypedNumbers
