#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

class QPainter;

/// The strokes of a signature being drawn, in the drawing surface's logical pixels: the
/// finished ones and the one under way.
class SignatureStrokes {
public:
    using Stroke = QList<QPointF>;

    /// The corner radius the drawing is clipped to, on screen and in the image.
    static constexpr double cornerRadius = 8;
    /// Image pixels per logical pixel of the exported signature.
    static constexpr double exportPixelRatio = 3;

    void begin(QPointF point) { m_current = {point}; }
    void extend(QPointF point);
    /// The stroke under way joins the finished ones, however short.
    void finish();
    void clear();

    const QList<Stroke>& finished() const { return m_finished; }
    const Stroke& current() const { return m_current; }
    bool drawing() const { return !m_current.isEmpty(); }
    /// True once a stroke is finished, even one of a single point.
    bool hasSignature() const { return !m_finished.isEmpty(); }

    /// Draws every stroke of two points or more, clipped to the rounded surface of `size`.
    void paint(QPainter& painter, QSizeF size) const;
    /// The finished strokes as a PNG of `size` times the pixel ratio on a transparent
    /// background; none without a finished stroke or when the image cannot be made.
    std::optional<QByteArray> exportPng(QSizeF size, double pixelRatio = exportPixelRatio) const;

private:
    QList<Stroke> m_finished;
    Stroke m_current;
};
