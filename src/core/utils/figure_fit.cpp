/*
 * Fits text into a width by asking the caller's measure function how wide it is at a given size. A
 * figure is tried at full size, then on one line at a smaller size, and only then cut into pieces
 * that are packed into lines. A heading takes the smallest size any of its words needs. No state
 * is kept between calls.
 */
#include "core/utils/figure_fit.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

bool isBlank(QChar c) {
    return c.isSpace();
}

bool isDigitAt(const QString& text, qsizetype i) {
    return i >= 0 && i < text.size() && text[i].isDigit();
}

// A "." or "," between digits with exactly three digits after it, up to a non-digit or the end.
bool isThousandsSeparator(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if ((c != u'.' && c != u',') || !isDigitAt(text, i - 1)) {
        return false;
    }
    // The fifth test refuses a longer digit run: "1.234" passes, "1.2345" does not. Probing past
    // the end is fine, as isDigitAt checks the bounds.
    return isDigitAt(text, i + 1) && isDigitAt(text, i + 2) && isDigitAt(text, i + 3) &&
           !isDigitAt(text, i + 4);
}

QString trimmedEnd(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1])) {
        --end;
    }
    return text.left(end);
}

} // namespace

QStringList FigureFit::pieces(const QString& text) {
    QStringList out;
    QString piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        piece.append(text[i]);
        // Only the last blank of a run closes the piece, so two blanks before "EUR" stay together
        // with the number in front of them.
        const bool blankRunEnds =
            isBlank(text[i]) && (i + 1 == text.size() || !isBlank(text[i + 1]));
        if (blankRunEnds || isThousandsSeparator(text, i)) {
            out.append(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty()) {
        out.append(piece);
    }
    return out;
}

double FigureFit::shrunk(const QString& text, double size, double width, double maxWidth,
                         double step, const Measure& measure) {
    if (width <= maxWidth || width <= 0) {
        return size;
    }
    // Rounds the proportional size down to a whole step: size 12, width 100, maxWidth 80 and step
    // 0.5 give 9.6, then 9.5.
    double candidate = std::floor(size * maxWidth / width / step) * step;
    // Widths need not be exactly proportional to the size (hinted screen fonts).
    while (candidate > step && measure(text, candidate) > maxWidth) {
        candidate -= step;
    }
    return std::max(candidate, step);
}

FigureFit::Fitted FigureFit::figure(const QString& text, double size, double minSize,
                                    double maxWidth, double step, const Measure& measure) {
    QString flat = text;
    flat.replace(u'\n', u' ');
    const double width = measure(flat, size);
    if (width <= maxWidth || width <= 0) {
        return {size, {flat}};
    }
    const double oneLine = shrunk(flat, size, width, maxWidth, step, measure);
    if (oneLine >= minSize) {
        return {oneLine, {flat}};
    }

    const QStringList parts = pieces(flat);
    // A size already below minSize is kept, so wrapping never enlarges the text.
    double floorSize = std::min(size, minSize);
    QString widest;
    double widestWidth = 0;
    for (const QString& part : parts) {
        // Blanks at a line's end are trimmed from the output, so they must not count towards the
        // width here either.
        const QString shown = trimmedEnd(part);
        const double w = measure(shown, floorSize);
        if (w > widestWidth) {
            widestWidth = w;
            widest = shown;
        }
    }
    floorSize = shrunk(widest, floorSize, widestWidth, maxWidth, step, measure);

    QStringList lines;
    QString line;
    for (const QString& part : parts) {
        // An empty line takes its piece without measuring, which keeps an empty first line out of
        // the result.
        if (!line.isEmpty() && measure(trimmedEnd(line + part), floorSize) > maxWidth) {
            lines.append(trimmedEnd(line));
            line.clear();
        }
        line += part;
    }
    lines.append(trimmedEnd(line));
    return {floorSize, lines};
}

double FigureFit::headingSize(const QString& text, double size, double maxWidth, double step,
                              const Measure& measure) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    double fitting = size;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        // Each word is measured at the original size, so word order does not matter; a heading
        // without words keeps that size.
        fitting =
            std::min(fitting, shrunk(word, size, measure(word, size), maxWidth, step, measure));
    }
    return fitting;
}
