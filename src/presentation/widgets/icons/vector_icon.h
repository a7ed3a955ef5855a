#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqml.h>

/// One outline icon: SVG path data on a 24-unit grid, filled in one colour and scaled evenly to
/// the item's smaller side, from the top-left corner. Drawn by the painter rather than as a
/// shape, so a page of icons needs no shape plugin and each outline is read only once per run.
class VectorIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// The outline as SVG path data; data that cannot be read draws what was read before the
    /// fault, and an empty text draws nothing.
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    /// The side of the square the outlines are drawn on.
    static constexpr double gridSize = 24.0;

    explicit VectorIcon(QQuickItem* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void pathChanged();
    void colorChanged();

private:
    QString m_path;
    QPainterPath m_outline;
    QColor m_color = Qt::black;
};
