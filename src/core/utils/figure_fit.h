#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

/// How a figure or a heading is laid out in a box too narrow for it, the same way in every
/// document and view: a figure shrinks on its line, and where it must still wrap, it wraps only
/// after a blank or after a thousands separator, so that no line holds part of a digit group
/// and the decimal separator keeps its decimals; a heading shrinks until its widest word fits
/// and wraps between words. Sizes are whatever unit `Measure` takes (points, pixels).
class FigureFit {
public:
    /// The width of a text at a size.
    using Measure = std::function<double(const QString& text, double size)>;

    struct Fitted {
        double size = 0;
        QStringList lines;
    };

    /// The figure's text cut where a line may end, the pieces together giving the text back:
    /// after a run of blanks, and after a "." or "," that stands between digits and is followed
    /// by exactly three digits (a thousands separator: "1.234,50", "1,234.50", "15.000";
    /// "12.50" keeps its decimals).
    static QStringList pieces(const QString& text);

    /// The figure on one line at `size`, or at the largest smaller size in steps of `step` that
    /// fits `maxWidth` down to `minSize`; below it, at `minSize` wrapped between its pieces. A
    /// piece wider than the line at `minSize` makes the whole figure smaller still, as a figure
    /// is never cut.
    static Fitted figure(const QString& text, double size, double minSize, double maxWidth,
                         double step, const Measure& measure);

    /// The size at which a heading's widest word fits `maxWidth`: `size` when every word
    /// already fits, else smaller in steps of `step`.
    static double headingSize(const QString& text, double size, double maxWidth, double step,
                              const Measure& measure);

private:
    /// The largest size in steps of `step`, at most `size`, at which `text` is no wider than
    /// `maxWidth`, given its width `width` at `size`; widths grow with the size.
    static double shrunk(const QString& text, double size, double width, double maxWidth,
                         double step, const Measure& measure);
};
