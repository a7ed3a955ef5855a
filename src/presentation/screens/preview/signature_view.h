#pragma once

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqml.h>

/// A PNG drawn scaled down to fit the item and centred in it; never scaled up.
class SignatureView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray png READ png WRITE setPng NOTIFY pngChanged)
    /// The size the image is drawn at, for tests.
    Q_PROPERTY(QSizeF drawnSize READ drawnSize NOTIFY drawnSizeChanged)
public:
    explicit SignatureView(QQuickItem* parent = nullptr);

    QByteArray png() const { return m_png; }
    void setPng(const QByteArray& png);
    QSizeF drawnSize() const;

    void paint(QPainter* painter) override;

signals:
    void pngChanged();
    void drawnSizeChanged();

private:
    QByteArray m_png;
    QImage m_image;
};
