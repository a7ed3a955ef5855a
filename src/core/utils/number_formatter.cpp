#include "core/utils/number_formatter.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace {

constexpr QChar noBreakSpace(0x00A0);

struct MoneyStyle {
    int decimals;
    QChar group;
    QChar decimal;
    QString suffix;
};

MoneyStyle styleOf(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::fcfa:
        return {0, u'.', u',', QString(noBreakSpace)};
    case CurrencyType::usd:
        return {2, u',', u'.', QString()};
    case CurrencyType::eur:
        break;
    }
    return {2, u'.', u',', QString(noBreakSpace)};
}

// Digits of a whole, non-negative double, exact however large (Qt's own conversion gives up on
// fixed notation beyond 60 digits).
QString fixedText(double value, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString grouped(const QString& digits, QChar separator) {
    QString text;
    text.reserve(digits.size() + digits.size() / 3);
    const qsizetype lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text += QStringView(digits).first(lead);
    for (qsizetype i = lead; i < digits.size(); i += 3) {
        text += separator;
        text += QStringView(digits).mid(i, 3);
    }
    return text;
}

// "#,##0" followed by exactly `decimals` decimals.
QString formatFixed(double value, int decimals, QChar group, QChar decimal) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    }
    const double absolute = std::fabs(value);
    double whole = std::floor(absolute);
    const double scale = std::pow(10.0, decimals);
    // The fraction is scaled and rounded on its own, so 1.005 (just below in binary) gives 1,00.
    double fraction = std::round((absolute - whole) * scale);
    if (fraction >= scale) {
        whole += 1.0;
        fraction -= scale;
    }
    QString text = grouped(fixedText(whole, 0), group);
    if (decimals > 0) {
        text += decimal;
        text += fixedText(fraction, 0).rightJustified(decimals, u'0');
    }
    return value < 0 ? u'-' + text : text;
}

QString withoutSpaces(const QString& text) {
    QString result = text;
    result.remove(u' ');
    result.remove(noBreakSpace);
    return result;
}

// A plain decimal number: optional sign, digits, optional fraction and exponent. Words such as
// "nan" or "inf" and hexadecimal forms are refused.
std::optional<double> parseDecimal(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    if (!number.match(text).hasMatch()) {
        return std::nullopt;
    }
    const QByteArray latin = text.toLatin1();
    double value = 0.0;
    const char* begin = latin.constData();
    if (*begin == '+') {
        ++begin;
    }
    const auto result = std::from_chars(begin, latin.constData() + latin.size(), value);
    if (result.ec == std::errc::invalid_argument) {
        return std::nullopt;
    }
    // Out of range: from_chars leaves the value alone. Too small a number is still a number
    // (it reads as 0 or nearly so); too large a one would be infinite, and no field can hold
    // that, so it is unreadable like any other text that is not a number.
    if (result.ec == std::errc::result_out_of_range) {
        value = QString::fromLatin1(latin).toDouble();
    }
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The rule shared by every lenient parse once blanks are gone: with both separators the later
// one is decimal, a lone comma is decimal.
std::optional<double> parseBothSeparators(QString text) {
    const qsizetype comma = text.lastIndexOf(u',');
    const qsizetype dot = text.lastIndexOf(u'.');
    if (comma >= 0 && dot >= 0) {
        if (comma > dot) {
            text.remove(u'.');
            text.replace(u',', u'.');
        } else {
            text.remove(u',');
        }
    } else if (comma >= 0) {
        text.replace(u',', u'.');
    }
    return parseDecimal(text);
}

bool isGrouped(const QString& text, QChar separator) {
    const QString pattern = QStringLiteral(R"(^[+-]?\d{1,3}(%1\d{3})+$)")
                                .arg(QRegularExpression::escape(QString(separator)));
    return QRegularExpression(pattern).match(text).hasMatch();
}

} // namespace

QString NumberFormatter::formatQuantity(double value) {
    return formatFixed(value, 2, u'.', u',');
}

QString NumberFormatter::formatQuantityForDisplay(double value) {
    return value == 0.0 ? QString() : formatQuantity(value);
}

QString NumberFormatter::formatValue(CurrencyType currency, double amount) {
    const MoneyStyle style = styleOf(currency);
    return formatFixed(amount, style.decimals, style.group, style.decimal) + style.suffix;
}

QString NumberFormatter::formatCurrency(double amount, CurrencyType currency) {
    return formatValue(currency, amount) + u' ' + toString(currency);
}

QString NumberFormatter::formatPriceForDisplay(CurrencyType currency, double amount) {
    return amount == 0.0 ? QString() : formatValue(currency, amount).trimmed();
}

QString NumberFormatter::formatDimensionForDisplay(std::optional<double> value) {
    if (!value || *value == 0.0) {
        return {};
    }
    if (!std::isfinite(*value)) {
        return formatFixed(*value, 0, u'.', u',');
    }
    QString text = fixedText(*value, 4);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    text.replace(u'.', u',');
    return text;
}

std::optional<double> NumberFormatter::parseFormatted(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const QString compact = withoutSpaces(trimmed);
    if (compact.isEmpty()) {
        return std::nullopt;
    }
    return parseBothSeparators(compact);
}

std::optional<double> NumberFormatter::parseAmount(const QString& text, CurrencyType currency) {
    const QString compact = withoutSpaces(text.trimmed());
    if (compact.isEmpty()) {
        return std::nullopt;
    }
    const bool hasComma = compact.contains(u',');
    const bool hasDot = compact.contains(u'.');
    if (hasComma == hasDot) {
        return parseBothSeparators(compact);
    }
    const QChar separator = hasComma ? u',' : u'.';
    const MoneyStyle style = styleOf(currency);
    const bool repeated = compact.count(separator) > 1;
    const bool wholeAmountsOnly = separator == style.group && style.decimals == 0;
    if ((repeated || wholeAmountsOnly) && isGrouped(compact, separator)) {
        QString digits = compact;
        digits.remove(separator);
        return parseDecimal(digits);
    }
    return parseBothSeparators(compact);
}

int NumberFormatter::decimalsOf(CurrencyType currency) {
    return styleOf(currency).decimals;
}
