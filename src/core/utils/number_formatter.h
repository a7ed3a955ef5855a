#pragma once

#include "core/enums/currency_type.h"

#include <QString>

#include <optional>

/// The texts of quantities, amounts and dimensions, and the parsers that read them back.
///
/// The conventions are fixed and do not follow the interface language: quantities, euro and CFA
/// franc amounts use the German separators ("1.234,50"), US dollar amounts the US ones
/// ("1,234.50"). Rounding is half away from zero on the absolute value; a negative value is the
/// rounded absolute value behind a "-".
class NumberFormatter {
public:
    /// Two decimals, German separators: 1234.5 gives "1.234,50".
    static QString formatQuantity(double value);
    /// "" for exactly 0 (of either sign), else as formatQuantity.
    static QString formatQuantityForDisplay(double value);

    /// The amount in the currency's money format without its code. Euro and CFA franc amounts
    /// end in one no-break space (U+00A0), the place of the currency sign in the German format.
    static QString formatValue(CurrencyType currency, double amount);
    /// formatValue, a blank and the currency's code: "1.234,50\u00A0 EUR", "1,234.50 USD".
    static QString formatCurrency(double amount, CurrencyType currency);
    /// "" for exactly 0, else formatValue without the surrounding white space.
    static QString formatPriceForDisplay(CurrencyType currency, double amount);

    /// Up to four decimals with a decimal comma and no grouping: 2.5 gives "2,5", 3 gives "3";
    /// "" for none or exactly 0.
    static QString formatDimensionForDisplay(std::optional<double> value);

    /// Reads a typed number with either separator. When both occur, the later one is the
    /// decimal separator ("1.234,56" and "1,234.56" are both 1234.56); a lone "," is a decimal
    /// comma and a lone "." a decimal point ("1.234" is 1.234). None for an empty text, one
    /// that is not a number, and one whose number is too large to hold ("1e999").
    static std::optional<double> parseFormatted(const QString& text);

    /// Reads an amount of the currency back, so that every text formatValue and
    /// formatPriceForDisplay give reads as the amount they show: a CFA franc "15.000" is
    /// fifteen thousand. A separator repeated with groups of three digits is a thousands
    /// separator ("1.234.567"); so is a single "." before three digits in CFA francs, which
    /// have no decimals. Otherwise as parseFormatted.
    static std::optional<double> parseAmount(const QString& text, CurrencyType currency);

    /// The number of decimals the currency's amounts show (0 for the CFA franc).
    static int decimalsOf(CurrencyType currency);
};
