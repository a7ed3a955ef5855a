/*
 * Keeps a signature as lists of points and draws them as connected straight lines, with the same
 * code for the screen and for the PNG. A stroke grows in m_current from begin through extend until
 * finish moves it to m_finished. A non-empty m_current is the only sign of a stroke under way, so
 * extend and finish do nothing before begin.
 */
#include "presentation/widgets/signature/signature_strokes.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor inkColour(0x1A, 0x23, 0x7E);
constexpr double inkWidth = 2.5;

void strokePath(QPainter& painter, const SignatureStrokes::Stroke& stroke) {
    if (stroke.size() < 2) {
        return;
    }
    QPainterPath path(stroke.front());
    for (qsizetype i = 1; i < stroke.size(); ++i) {
        path.lineTo(stroke.at(i));
    }
    painter.drawPath(path);
}

} // namespace

void SignatureStrokes::extend(QPointF point) {
    if (drawing()) {
        m_current.append(point);
    }
}

void SignatureStrokes::finish() {
    if (drawing()) {
        // The exchange leaves m_current empty, which makes drawing() false again.
        m_finished.append(std::exchange(m_current, {}));
    }
}

void SignatureStrokes::clear() {
    m_finished.clear();
    m_current.clear();
}

void SignatureStrokes::paint(QPainter& painter, QSizeF size) const {
    // Paired with restore below, so the clip, pen and brush set here do not stay on the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius, cornerRadius);
    painter.setClipPath(surface);
    painter.setPen(QPen(inkColour, inkWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const Stroke& stroke : m_finished) {
        strokePath(painter, stroke);
    }
    strokePath(painter, m_current);
    painter.restore();
}

std::optional<QByteArray> SignatureStrokes::exportPng(QSizeF size, double pixelRatio) const {
    if (!hasSignature() || size.isEmpty() || pixelRatio <= 0) {
        return std::nullopt;
    }
    // At ratio 3, a surface of 300.5 by 100 gives 901.5 by 300, rounded to 902 by 300 pixels.
    const QSize pixels(static_cast<int>(std::round(size.width() * pixelRatio)),
                       static_cast<int>(std::round(size.height() * pixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Null when a side was rounded to 0 pixels or the memory could not be had.
    if (image.isNull()) {
        return std::nullopt;
    }
    // Lets the painter work in logical pixels: at ratio 3 the 2.5 wide pen covers 7.5 image
    // pixels.
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    {
        // The painter ends with this block, before the image is saved.
        QPainter painter(&image);
        // Only the finished strokes: one still under way is not part of what was confirmed.
        SignatureStrokes finishedOnly;
        finishedOnly.m_finished = m_finished;
        finishedOnly.paint(painter, size);
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return png;
}
