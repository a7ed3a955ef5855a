/*
 * Filters typed text and checks names against fixed character classes, each built on first use and
 * then shared. The filters drop whatever is outside an allowed class, while the validators search
 * for refused signs, so "+" is removed by both filters yet accepted by the validators. Parsing is
 * handed to NumberFormatter.
 */
#include "core/utils/input_validators.h"

#include "core/utils/number_formatter.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& refusedInAlpha() {
    static const QRegularExpression pattern(
        QStringLiteral(R"([0-9<>{}\\;=\$\%\^\&\*\(\)\[\]\|`~!@#])"));
    return pattern;
}

const QRegularExpression& refusedInAlphanumeric() {
    // Differs from refusedInAlpha only by leaving out 0-9: "Block 2" passes here and is refused
    // there.
    static const QRegularExpression pattern(
        QStringLiteral(R"([<>{}\\;=\$\%\^\&\*\(\)\[\]\|`~!@#])"));
    return pattern;
}

bool isBlank(const std::optional<QString>& value) {
    return !value || value->trimmed().isEmpty();
}

} // namespace

const InputFilter& InputValidators::alphaOnlyFormatter() {
    // The brackets are required, because InputFilter replaces the leading "[" with "[^" to build
    // its complement.
    static const InputFilter filter(QStringLiteral(R"([a-zA-ZÀ-ÿ\s\-\'\.\,])"));
    return filter;
}

const InputFilter& InputValidators::alphanumericFormatter() {
    static const InputFilter filter(QStringLiteral(R"([a-zA-ZÀ-ÿ0-9\s\-\/\.\,\_])"));
    return filter;
}

std::optional<QString> InputValidators::validateAlpha(const std::optional<QString>& value,
                                                      const QString& message) {
    // The blank test must come first, since it also covers an absent value that the next operand
    // would dereference.
    if (isBlank(value) || value->contains(refusedInAlpha())) {
        return message;
    }
    return std::nullopt;
}

std::optional<QString> InputValidators::validateAlphanumeric(const std::optional<QString>& value,
                                                             const QString& message) {
    if (isBlank(value) || value->contains(refusedInAlphanumeric())) {
        return message;
    }
    return std::nullopt;
}

std::optional<QString>
InputValidators::validateOptionalAlphanumeric(const std::optional<QString>& value) {
    if (!isBlank(value) && value->contains(refusedInAlphanumeric())) {
        return QStringLiteral("⚠");
    }
    return std::nullopt;
}

double InputValidators::safeParseDouble(const QString& text) {
    // A result of 0 may mean unreadable text or a typed "0"; safeParseDoubleNullable tells them
    // apart.
    return safeParseDoubleNullable(text).value_or(0.0);
}

std::optional<double> InputValidators::safeParseDoubleNullable(const QString& text) {
    return NumberFormatter::parseFormatted(text);
}
