/*
 * Encodes text into single bytes, one character at a time. Printable ASCII is copied as it stands;
 * other text is composed first, then every code point goes through the byte function of the chosen
 * encoding, which answers from a range shared with Latin-1 or from a table of exceptions. A
 * negative answer means that no byte exists, and the encoding loop writes the replacement.
 */
#include "services/exports/pdf_text_encoding.h"

#include <QList>

#include <array>
#include <cstdint>

namespace {

struct Extra {
    char32_t codePoint;
    unsigned char byte;
};

// The characters that Windows-1252 puts at 0x80-0x9F; 0xA0-0xFF match Latin-1.
constexpr std::array<Extra, 27> winAnsiExtras{{
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
}};

// PDFDocEncoding's own characters at 0x80-0xA0; 0xA1-0xFF match Latin-1 except 0xAD.
constexpr std::array<Extra, 32> pdfDocExtras{{
    {0x2022, 0x80}, {0x2020, 0x81}, {0x2021, 0x82}, {0x2026, 0x83}, {0x2014, 0x84}, {0x2013, 0x85},
    {0x0192, 0x86}, {0x2044, 0x87}, {0x2039, 0x88}, {0x203A, 0x89}, {0x2212, 0x8A}, {0x2030, 0x8B},
    {0x201E, 0x8C}, {0x201C, 0x8D}, {0x201D, 0x8E}, {0x2018, 0x8F}, {0x2019, 0x90}, {0x201A, 0x91},
    {0x2122, 0x92}, {0xFB01, 0x93}, {0xFB02, 0x94}, {0x0141, 0x95}, {0x0152, 0x96}, {0x0160, 0x97},
    {0x0178, 0x98}, {0x017D, 0x99}, {0x0131, 0x9A}, {0x0142, 0x9B}, {0x0153, 0x9C}, {0x0161, 0x9D},
    {0x017E, 0x9E}, {0x20AC, 0xA0},
}};

// A linear search, so the tables need no order. The -1 for a miss lies outside 0 to 255 and cannot
// be taken for a byte.
template <std::size_t N> int lookUp(const std::array<Extra, N>& extras, char32_t codePoint) {
    for (const auto& extra : extras) {
        if (extra.codePoint == codePoint) {
            return extra.byte;
        }
    }
    return -1;
}

int winAnsiByte(char32_t c) {
    if (c == u'\t' || c == u'\n' || c == u'\r' || (c < 0x20) || c == 0x7F) {
        return ' ';
    }
    // 0x80-0x9F must not pass straight through: U+0080 is a control character, but byte 0x80 is
    // the euro sign.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    return lookUp(winAnsiExtras, c);
}

int pdfDocByte(char32_t c) {
    if (c < 0x20 || c == 0x7F) {
        return ' ';
    }
    // The range starts at 0xA1 because byte 0xA0 is the euro sign here.
    if (c < 0x80 || (c >= 0xA1 && c <= 0xFF && c != 0xAD)) {
        return static_cast<int>(c);
    }
    if (c == 0xAD) {
        return '-';
    }
    return lookUp(pdfDocExtras, c);
}

template <typename Map> QByteArray encode(const QString& text, Map byteOf) {
    // Composed form first, so that "e" followed by a combining accent becomes "é".
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(composed.size());
    // Walks whole code points, so an emoji held as two UTF-16 units gives one "?" and not two.
    for (const char32_t c : composed.toUcs4()) {
        const int byte = byteOf(c);
        out.append(byte < 0 ? PdfTextEncoding::replacement : static_cast<char>(byte));
    }
    return out;
}

// False for control characters as well, so that a tab goes through encode() and becomes a space.
bool isAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray PdfTextEncoding::toWinAnsi(const QString& text) {
    // Most cells of a takeoff are plain ASCII; skip normalisation for them.
    if (isAscii(text)) {
        return text.toLatin1();
    }
    return encode(text, winAnsiByte);
}

QByteArray PdfTextEncoding::toPdfDoc(const QString& text) {
    if (isAscii(text)) {
        return text.toLatin1();
    }
    return encode(text, pdfDocByte);
}
