/*
 * Measures text by adding up glyph widths and builds line breaking, size fitting and cutting on
 * those sums. Text is encoded to Windows-1252 first, so each byte is one glyph and indexes the
 * width table directly. Fitting hands the size search to FigureFit with a measuring callback,
 * while wrapping and cutting walk the bytes themselves.
 */
#include "services/exports/pdf_font_metrics.h"

#include "services/exports/pdf_text_encoding.h"

#include <algorithm>
#include <cmath>

PdfFontMetrics::PdfFontMetrics(const std::array<double, 256>& widths, double ascent, double descent)
    : m_widths(widths)
    , m_ascent(ascent)
    , m_descent(descent) {}

double PdfFontMetrics::width(const QByteArray& encoded, double size, double letterSpacing) const {
    double units = 0;
    for (const char c : encoded) {
        // Where char is signed, codes from 0x80 up would give a negative index without the cast.
        units += m_widths[static_cast<unsigned char>(c)];
    }
    // Spacing counts after the last character too: three glyphs of 500 units at size 10 with
    // spacing 0.5 give 15 + 1.5 = 16.5.
    return units * size / 1000.0 + letterSpacing * encoded.size();
}

double PdfFontMetrics::baselineOffset(double size, double lineHeight) const {
    const double glyphHeight = (m_ascent - m_descent) * size / 1000.0;
    // Centres the glyph box in the line, then goes down by the ascent. The descent is negative, so
    // subtracting it adds height: 718 and -207 at size 10 in a line of 12 give 1.375 + 7.18 =
    // 8.555.
    return (lineHeight - glyphHeight) / 2 + m_ascent * size / 1000.0;
}

PdfFontMetrics::Fitted PdfFontMetrics::fit(const QString& text, double size, double minSize,
                                           double maxWidth, double letterSpacing) const {
    // Sizes in hundredths of a point, rounded down, so that the smaller text fits for sure.
    const FigureFit::Fitted fitted =
        FigureFit::figure(text, size, minSize, maxWidth, 0.01, measure(letterSpacing));
    Fitted out{fitted.size, {}};
    for (const QString& line : fitted.lines) {
        out.lines.append(PdfTextEncoding::toWinAnsi(line));
    }
    return out;
}

double PdfFontMetrics::headingSize(const QString& text, double size, double maxWidth,
                                   double letterSpacing) const {
    return FigureFit::headingSize(text, size, maxWidth, 0.01, measure(letterSpacing));
}

FigureFit::Measure PdfFontMetrics::measure(double letterSpacing) const {
    // The callback holds a pointer to this object and must not outlive it.
    return [this, letterSpacing](const QString& text, double size) {
        return width(PdfTextEncoding::toWinAnsi(text), size, letterSpacing);
    };
}

QList<QByteArray> PdfFontMetrics::wrap(const QString& text, double size, double maxWidth,
                                       double letterSpacing) const {
    QList<QByteArray> lines;
    const double scale = size / 1000.0;
    auto charWidth = [&](char c) {
        return m_widths[static_cast<unsigned char>(c)] * scale + letterSpacing;
    };
    QString normalised = text;
    // The pair goes first; otherwise "\r\n" would become two breaks and add a blank line.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalised.split(u'\n')) {
        const QByteArray bytes = PdfTextEncoding::toWinAnsi(paragraph);
        const qsizetype n = bytes.size();
        QByteArray line;
        double lineWidth = 0;
        bool firstWord = true;
        qsizetype i = 0;
        while (i < n) {
            qsizetype wordStart = i;
            while (wordStart < n && bytes[wordStart] == ' ') {
                ++wordStart;
            }
            if (wordStart == n && !firstWord) {
                break; // trailing spaces take no line of their own
            }
            qsizetype wordEnd = wordStart;
            while (wordEnd < n && bytes[wordEnd] != ' ') {
                ++wordEnd;
            }
            const double spacesWidth = charWidth(' ') * static_cast<double>(wordStart - i);
            double wordWidth = 0;
            for (qsizetype k = wordStart; k < wordEnd; ++k) {
                wordWidth += charWidth(bytes[k]);
            }
            // The spaces before a word are added only if it stays on the line; at a wrap they are
            // dropped. With characters 10 wide and a limit of 50, "ab cd ef" gives "ab cd"
            // (exactly 50) and then "ef".
            if (firstWord || (!line.isEmpty() && lineWidth + spacesWidth + wordWidth <= maxWidth)) {
                // Spaces that open a paragraph are kept as indentation.
                line.append(bytes.constData() + i, wordStart - i);
                lineWidth += spacesWidth;
            } else if (!line.isEmpty()) {
                lines.append(line);
                line.clear();
                lineWidth = 0;
            }
            firstWord = false;
            // A word wider than the whole line is cut where the line is full.
            for (qsizetype k = wordStart; k < wordEnd; ++k) {
                const double w = charWidth(bytes[k]);
                // The check for an empty line lets each line take at least one character, however
                // narrow the limit.
                if (!line.isEmpty() && lineWidth + w > maxWidth) {
                    lines.append(line);
                    line.clear();
                    lineWidth = 0;
                }
                line.append(bytes[k]);
                lineWidth += w;
            }
            i = wordEnd;
        }
        // Added even when empty, so a blank paragraph keeps its line and an empty text yields one
        // empty line.
        lines.append(line);
    }
    return lines;
}

QByteArray PdfFontMetrics::elide(const QByteArray& encoded, double size, double maxWidth) const {
    if (width(encoded, size) <= maxWidth) {
        return encoded;
    }
    const char ellipsis = '\x85'; // "…" in Windows-1252
    const double scale = size / 1000.0;
    // The ellipsis is paid for first. With glyphs 5 wide and a limit of 22, three characters and
    // the ellipsis take 20. A limit narrower than the ellipsis still returns it alone.
    double used = m_widths[static_cast<unsigned char>(ellipsis)] * scale;
    QByteArray out;
    for (const char c : encoded) {
        used += m_widths[static_cast<unsigned char>(c)] * scale;
        if (used > maxWidth) {
            break;
        }
        out.append(c);
    }
    return out + ellipsis;
}
