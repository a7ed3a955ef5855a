#include "services/imports/number_cell.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// A cell's characters, blanks dropped, and the plain decimal text a reading makes of them;
// on the stack for any number a bill of quantities holds.
using NumberChars = QVarLengthArray<char, 64>;

bool isNumberDigit(char c) {
    return c >= '0' && c <= '9';
}

// The body (digits, commas and dots) read with `decimal` as the decimal mark and `group` as the
// thousands separator, as a plain decimal text appended to `out`; false when the body is not
// written so: more than one decimal mark, a group after it, or groups out of their shape.
bool readBody(const char* body, qsizetype size, char decimal, char group, NumberChars& out) {
    qsizetype decimalAt = -1;
    qsizetype firstGroup = -1;
    for (qsizetype i = 0; i < size; ++i) {
        if (body[i] == decimal) {
            if (decimalAt >= 0) {
                return false;
            }
            decimalAt = i;
        } else if (body[i] == group) {
            if (decimalAt >= 0) {
                return false;
            }
            if (firstGroup < 0) {
                firstGroup = i;
            }
        }
    }
    const qsizetype integerEnd = decimalAt >= 0 ? decimalAt : size;
    if (firstGroup >= 0) {
        // 1 to 3 digits, the first not a 0, then groups of exactly three.
        if (firstGroup == 0 || firstGroup > 3 || body[0] == '0' ||
            (integerEnd - firstGroup) % 4 != 0) {
            return false;
        }
        for (qsizetype at = firstGroup; at < integerEnd; at += 4) {
            if (body[at] != group || !isNumberDigit(body[at + 1]) || !isNumberDigit(body[at + 2]) ||
                !isNumberDigit(body[at + 3])) {
                return false;
            }
        }
    }
    qsizetype digits = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (isNumberDigit(body[i])) {
            out.append(body[i]);
            ++digits;
        } else if (i == decimalAt) {
            out.append('.');
        }
    }
    return digits > 0;
}

// The value of a plain decimal text; none when it overflows.
std::optional<double> valueOf(const NumberChars& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The cell's text read one way: its sign, its body by the marks given, its exponent.
std::optional<double> reading(bool negative, const char* body, qsizetype size, const char* exponent,
                              qsizetype exponentSize, char decimal, char group) {
    NumberChars text;
    if (negative) {
        text.append('-');
    }
    if (!readBody(body, size, decimal, group, text)) {
        return std::nullopt;
    }
    text.append(exponent, exponentSize);
    return valueOf(text);
}

NumberCell unreadCell() {
    return NumberCell{.form = NumberForm::unread};
}

} // namespace

NumberCell NumberCell::of(QStringView text) {
    text = text.trimmed();
    NumberChars chars;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == 0x00A0) {
            continue;
        }
        if (u > 0x7F) {
            return unreadCell(); // nothing outside ASCII belongs to a number
        }
        chars.append(static_cast<char>(u));
    }
    if (chars.isEmpty()) {
        return NumberCell{};
    }
    const qsizetype n = chars.size();
    qsizetype i = 0;
    const bool negative = chars[0] == '-';
    if (chars[0] == '-' || chars[0] == '+') {
        ++i;
    }
    const qsizetype bodyStart = i;
    bool commas = false;
    bool dots = false;
    for (; i < n; ++i) {
        const char c = chars[i];
        if (c == ',') {
            commas = true;
        } else if (c == '.') {
            dots = true;
        } else if (!isNumberDigit(c)) {
            break;
        }
    }
    const qsizetype bodySize = i - bodyStart;
    const qsizetype exponentStart = i;
    if (i < n) {
        if (chars[i] != 'e' && chars[i] != 'E') {
            return unreadCell();
        }
        ++i;
        if (i < n && (chars[i] == '+' || chars[i] == '-')) {
            ++i;
        }
        const qsizetype exponentDigits = i;
        while (i < n && isNumberDigit(chars[i])) {
            ++i;
        }
        if (i == exponentDigits || i < n) {
            return unreadCell();
        }
    }
    const char* body = chars.data() + bodyStart;
    const char* exponent = chars.data() + exponentStart;
    const qsizetype exponentSize = n - exponentStart;

    const std::optional<double> english =
        reading(negative, body, bodySize, exponent, exponentSize, '.', ',');
    if (!commas && !dots) {
        return english ? NumberCell{*english, *english, NumberForm::plain} : unreadCell();
    }
    const std::optional<double> french =
        reading(negative, body, bodySize, exponent, exponentSize, ',', '.');
    if (english && french) {
        if (*english == *french) {
            return NumberCell{*english, *french, NumberForm::plain};
        }
        return NumberCell{*english, *french,
                          commas ? NumberForm::ambiguousComma : NumberForm::ambiguousDot};
    }
    if (english) {
        return NumberCell{*english, *english, NumberForm::english};
    }
    if (french) {
        return NumberCell{*french, *french, NumberForm::french};
    }
    return unreadCell();
}
