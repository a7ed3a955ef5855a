/*
 * Fits figures and headings into a given width by handing FigureFit a measuring function for the
 * caller's font. Sizes are whole pixels, in the measuring as in the results, so that text is drawn
 * at the size it was measured at.
 */
#include "presentation/widgets/common/text_fitting.h"

#include "core/utils/figure_fit.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <cmath>

namespace {

// The font is captured by value, so the function may outlive the argument. Sizes are cut to whole
// pixels, 13.7 measuring as 13, and kept at 1 or more because QFont rejects a pixel size of 0.
FigureFit::Measure measureIn(const QFont& font) {
    return [font](const QString& text, double size) {
        QFont sized = font;
        sized.setPixelSize(std::max(1, static_cast<int>(size)));
        return QFontMetricsF(sized).horizontalAdvance(text);
    };
}

// A font set in points reports a pixel size of -1; its point size is then rounded and used as the
// number, 10.5 giving 11.
int pixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize()
                                : std::max(1, static_cast<int>(std::lround(font.pointSizeF())));
}

} // namespace

QVariantMap TextFitting::figure(const QString& text, const QFont& font, double maxWidth,
                                int minimumPixelSize) {
    const FigureFit::Fitted fitted = FigureFit::figure(text, pixelSizeOf(font), minimumPixelSize,
                                                       std::max(0.0, maxWidth), 1, measureIn(font));
    return {{QStringLiteral("pixelSize"), static_cast<int>(fitted.size)},
            {QStringLiteral("text"), fitted.lines.join(u'\n')}};
}

// Tries the room left beside the label first: a line of 200 with a label of 80 leaves 120. If that
// takes more than one line or too small a size, the figure is fitted again to the full 200, and
// that result is taken as it comes.
QVariantMap TextFitting::figureBeside(const QString& text, const QFont& font, double lineWidth,
                                      double labelWidth, int minimumPixelSize) {
    QVariantMap beside = figure(text, font, lineWidth - labelWidth, minimumPixelSize);
    const bool fits = !beside.value(QStringLiteral("text")).toString().contains(u'\n') &&
                      beside.value(QStringLiteral("pixelSize")).toInt() >=
                          std::min(minimumPixelSize, pixelSizeOf(font));
    // The smaller of the two sizes is the limit, so a 10 pixel font with a minimum of 12 can still
    // fit at 10.
    if (fits) {
        beside.insert(QStringLiteral("below"), false);
        return beside;
    }
    QVariantMap below = figure(text, font, lineWidth, minimumPixelSize);
    below.insert(QStringLiteral("below"), true);
    return below;
}

// Runs of whitespace count as one break, and text without words gives 0.
double TextFitting::widestWordWidth(const QString& text, const QFont& font) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return widest;
}

int TextFitting::headingPixelSize(const QString& text, const QFont& font, double maxWidth) {
    return static_cast<int>(FigureFit::headingSize(text, pixelSizeOf(font), std::max(0.0, maxWidth),
                                                   1, measureIn(font)));
}
