/*
 * Turns mouse events into strokes and asks for a repaint after each change. A press only stores
 * its position; moves are measured from it until the drag distance is reached, and from then on
 * they extend the stroke. A release and a lost mouse grab both go through endStroke, which makes
 * the surface ready for the next press.
 */
#include "presentation/widgets/signature/signature_surface.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

SignatureSurface::SignatureSurface(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

void SignatureSurface::clear() {
    m_strokes.clear();
    m_pressedAt.reset();
    emit strokesChanged();
    update();
}

QVariant SignatureSurface::exportPng() const {
    const std::optional<QByteArray> png = m_strokes.exportPng(size());
    return png ? QVariant(*png) : QVariant::fromValue(nullptr);
}

void SignatureSurface::paint(QPainter* painter) {
    m_strokes.paint(*painter, size());
}

void SignatureSurface::mousePressEvent(QMouseEvent* event) {
    m_pressedAt = event->position();
    event->accept();
}

void SignatureSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    if (!m_strokes.drawing()) {
        // Also the case after clear() in the middle of a press: nothing more is drawn until the
        // next press.
        if (!m_pressedAt) {
            return;
        }
        const double distance = QLineF(*m_pressedAt, point).length();
        // With a drag distance of 10, a move of 9 is still a click and one of 10 starts the
        // stroke.
        if (distance < QGuiApplication::styleHints()->startDragDistance()) {
            return;
        }
        // The drag is recognised here: the stroke starts where it was recognised, and the
        // dialog does not take the pointer from now on.
        setKeepMouseGrab(true);
        m_strokes.begin(point);
    } else {
        m_strokes.extend(point);
    }
    emit strokesChanged();
    update();
}

void SignatureSurface::mouseReleaseEvent(QMouseEvent* event) {
    endStroke();
    event->accept();
}

void SignatureSurface::mouseUngrabEvent() {
    endStroke();
}

void SignatureSurface::endStroke() {
    m_pressedAt.reset();
    setKeepMouseGrab(false);
    // Makes a repeated call harmless: once the stroke is finished, another call emits nothing.
    if (m_strokes.drawing()) {
        m_strokes.finish();
        emit strokesChanged();
        update();
    }
}
