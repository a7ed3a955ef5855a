#pragma once

#include "core/enums/currency_type.h"

#include <QString>

#include <optional>

/// What a row card's numeric fields show of a row's values while they do not have the focus,
/// the plain text a field holds while it is being typed into, and the sheet's other plain
/// number texts.
namespace RowFieldTexts {

/// The shortest text that reads back as the same number, with "." as decimal point and no
/// grouping: "3", "2.5", "-1".
QString plainNumber(double value);
/// One decimal, with "." as decimal point and no grouping, whatever the interface language:
/// "12.0", "1.5". For shares, hours and days.
QString oneDecimal(double value);
/// The plain text, with ".0" when the number is whole: "2.0", "2.5", "-1.0".
QString plainWithDecimal(double value);
/// "" for a multiplier of 1; else its plain text, a whole number with one decimal ("2.0"), so
/// that it reads as a factor.
QString multiplier(double value);
/// The price in the currency's format; "" when it is not above 0.
QString price(CurrencyType currency, double value);
/// The manual quantity with two decimals; "" for none and for one not above 0.
QString manualQuantity(std::optional<double> value);

} // namespace RowFieldTexts
