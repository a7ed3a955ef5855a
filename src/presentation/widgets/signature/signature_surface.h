#pragma once

#include "presentation/widgets/signature/signature_strokes.h"

#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqml.h>

/// The drawing surface of the signature pad. A press becomes a stroke only once the pointer
/// has moved by the platform's drag distance, so a click leaves nothing behind.
class SignatureSurface : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSignature READ hasSignature NOTIFY strokesChanged)
    /// True while a stroke is being drawn.
    Q_PROPERTY(bool drawing READ drawing NOTIFY strokesChanged)
public:
    explicit SignatureSurface(QQuickItem* parent = nullptr);

    bool hasSignature() const { return m_strokes.hasSignature(); }
    bool drawing() const { return m_strokes.drawing(); }
    const SignatureStrokes& strokes() const { return m_strokes; }

    Q_INVOKABLE void clear();
    /// The drawing as PNG bytes at three image pixels per logical pixel, or null when there is
    /// no finished stroke or the image could not be made.
    Q_INVOKABLE QVariant exportPng() const;

    void paint(QPainter* painter) override;

signals:
    void strokesChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void endStroke();

    SignatureStrokes m_strokes;
    std::optional<QPointF> m_pressedAt;
};
