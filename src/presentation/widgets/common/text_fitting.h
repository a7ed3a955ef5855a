#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>

/// Figures and headings laid out in the views as the documents lay them out (FigureFit), in
/// whole pixels of the font a view gives: a figure shrinks on its line and, below its floor,
/// wraps only after a blank or a thousands separator; a heading shrinks until its widest word
/// fits, to wrap between words.
class TextFitting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The figure `text` in `font` (its pixel size the largest wanted) inside `maxWidth`:
    /// "pixelSize", the size to draw it at, and "text", its lines joined by line breaks, to be
    /// drawn without wrapping. A figure never goes below `minimumPixelSize` but where one digit
    /// group is wider than the line.
    Q_INVOKABLE static QVariantMap figure(const QString& text, const QFont& font, double maxWidth,
                                          int minimumPixelSize);
    /// A figure beside its label on a line `lineWidth` wide, the label taking `labelWidth` with
    /// its gap: as `figure` in the room the label leaves while it stays on one line there at no
    /// less than `minimumPixelSize`, with "below" false; else as `figure` under the label over
    /// the whole line, with "below" true.
    Q_INVOKABLE static QVariantMap figureBeside(const QString& text, const QFont& font,
                                                double lineWidth, double labelWidth,
                                                int minimumPixelSize);
    /// The width of the heading's widest word in `font`.
    Q_INVOKABLE static double widestWordWidth(const QString& text, const QFont& font);
    /// The pixel size, at most `font`'s, at which every word of the heading fits `maxWidth`.
    Q_INVOKABLE static int headingPixelSize(const QString& text, const QFont& font,
                                            double maxWidth);
};
