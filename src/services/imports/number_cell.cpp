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

// The value of a plain decimal text from `from` on; none when it overflows, or when `digits`
// says the text has none.
std::optional<double> plainValue(const NumberChars& text, qsizetype from = 0, bool digits = true) {
    if (!digits) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + from, end, value);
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
    return plainValue(text);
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
    int commas = 0;
    int dots = 0;
    for (; i < n; ++i) {
        const char c = chars[i];
        if (c == ',') {
            ++commas;
        } else if (c == '.') {
            ++dots;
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

    // Without a comma and with one point at most, the text is already the English reading (as
    // every number a workbook stores is): it is parsed where it stands.
    const std::optional<double> english =
        commas == 0 && dots <= 1
            ? plainValue(chars, chars[0] == '+' ? 1 : 0, bodySize > 0 && bodySize > dots)
            : reading(negative, body, bodySize, exponent, exponentSize, '.', ',');
    if (commas == 0 && dots == 0) {
        return english ? NumberCell{*english, *english, NumberForm::plain} : unreadCell();
    }
    // A single point not before three digits is no French group (12.75): the English
    // reading is the only one, as for most numbers a workbook stores.
    const bool frenchUnread =
        commas == 0 && dots == 1 && (bodySize < 4 || body[bodySize - 4] != '.');
    const std::optional<double> french =
        frenchUnread ? std::nullopt
                     : reading(negative, body, bodySize, exponent, exponentSize, ',', '.');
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
