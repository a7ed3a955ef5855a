#pragma once

#include "core/utils/input_filter.h"

#include <QString>

#include <optional>

/// Input filters and validators of the name and text fields of the project form, and the
/// lenient number parsers of the row editor. The validators carry no texts of their own: the
/// form passes the translated message to show.
class InputValidators {
public:
    /// Letters (ASCII and U+00C0 to U+00FF), white space, "-", "'", "." and ",".
    static const InputFilter& alphaOnlyFormatter();
    /// As alphaOnlyFormatter without "'", and with the digits, "/" and "_".
    static const InputFilter& alphanumericFormatter();

    /// The message when the value is absent, blank, or holds a digit or a refused sign (the
    /// characters that could smuggle markup, code or formulas into a name); else none.
    static std::optional<QString> validateAlpha(const std::optional<QString>& value,
                                                const QString& message);
    /// As validateAlpha with digits allowed.
    static std::optional<QString> validateAlphanumeric(const std::optional<QString>& value,
                                                       const QString& message);
    /// "⚠" when the value is not blank and holds a sign validateAlphanumeric refuses; a blank
    /// or absent value is valid.
    static std::optional<QString> validateOptionalAlphanumeric(const std::optional<QString>& value);

    /// The number of the text by NumberFormatter::parseFormatted, 0 when blank or unreadable.
    static double safeParseDouble(const QString& text);
    /// None when blank or unreadable, else the number of the text.
    static std::optional<double> safeParseDoubleNullable(const QString& text);
};
