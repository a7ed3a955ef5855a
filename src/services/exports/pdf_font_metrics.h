#pragma once

#include "core/utils/figure_fit.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

/// Glyph widths of one standard font for the 256 Windows-1252 codes, read once from the PDF
/// writer so that measuring a text is a table walk.
class PdfFontMetrics {
public:
    PdfFontMetrics() = default;
    /// `widths` in thousandths of the font size; ascent and descent likewise.
    PdfFontMetrics(const std::array<double, 256>& widths, double ascent, double descent);

    /// Width in points of Windows-1252 encoded text.
    double width(const QByteArray& encoded, double size, double letterSpacing = 0) const;
    /// Distance from the top of a line box to its baseline.
    double baselineOffset(double size, double lineHeight) const;

    /// Breaks the text into lines no wider than `maxWidth`: at line breaks of the text, then
    /// between words, and inside a word that is wider than a whole line on its own. Every
    /// character of the text is kept. The lines come back encoded.
    QList<QByteArray> wrap(const QString& text, double size, double maxWidth,
                           double letterSpacing = 0) const;

    /// A figure laid out to stay inside `maxWidth` whole: on one line at `size`, or at the
    /// largest smaller size that fits down to `minSize`, and below it wrapped only after a blank
    /// or a thousands separator (FigureFit), never inside a digit group.
    struct Fitted {
        double size = 0;
        QList<QByteArray> lines;
    };
    Fitted fit(const QString& text, double size, double minSize, double maxWidth,
               double letterSpacing = 0) const;
    /// The size at which every word of a heading fits `maxWidth` on its own line.
    double headingSize(const QString& text, double size, double maxWidth,
                       double letterSpacing = 0) const;

    /// The encoded text cut to `maxWidth`, ending in an ellipsis when it had to be cut.
    QByteArray elide(const QByteArray& encoded, double size, double maxWidth) const;

private:
    FigureFit::Measure measure(double letterSpacing) const;

    std::array<double, 256> m_widths{};
    double m_ascent = 718;
    double m_descent = -207;
};
