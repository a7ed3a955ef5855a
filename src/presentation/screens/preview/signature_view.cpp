/*
 * Decodes PNG bytes when they are set and paints the image centred, with drawnSize deciding the
 * geometry for both the property and paint.
 */
#include "presentation/screens/preview/signature_view.h"

#include <QPainter>

#include <algorithm>

SignatureView::SignatureView(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    connect(this, &QQuickItem::widthChanged, this, &SignatureView::drawnSizeChanged);
    connect(this, &QQuickItem::heightChanged, this, &SignatureView::drawnSizeChanged);
}

void SignatureView::setPng(const QByteArray& png) {
    if (png == m_png) {
        return;
    }
    m_png = png;
    // Bytes that do not decode leave a null image, for which drawnSize is empty and paint draws
    // nothing.
    m_image = QImage::fromData(png, "PNG");
    emit pngChanged();
    emit drawnSizeChanged();
    update();
}

QSizeF SignatureView::drawnSize() const {
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return {};
    }
    // A 400x100 image in a 200x100 item gets min(1, 0.5, 1) = 0.5, so it is drawn at 200x50 with
    // 25 above and below.
    const double scale = std::min({1.0, width() / m_image.width(), height() / m_image.height()});
    return {m_image.width() * scale, m_image.height() * scale};
}

void SignatureView::paint(QPainter* painter) {
    const QSizeF size = drawnSize();
    if (size.isEmpty()) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                        size.height());
    painter->drawImage(target, m_image);
}
