#include "presentation/widgets/icons/vector_icon.h"

#include "presentation/widgets/icons/svg_path_data.h"

#include <QHash>
#include <QPainter>

#include <algorithm>

namespace {

// The same few dozen outlines appear on every card and row: each is read once. Items set their
// path on the interface thread only, so the cache needs no lock.
const QPainterPath& cachedOutline(const QString& data) {
    static QHash<QString, QPainterPath> outlines;
    auto found = outlines.find(data);
    if (found == outlines.end()) {
        found = outlines.insert(data, parseSvgPathData(data));
    }
    return *found;
}

} // namespace

VectorIcon::VectorIcon(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void VectorIcon::setPath(const QString& path) {
    if (path == m_path) {
        return;
    }
    m_path = path;
    m_outline = cachedOutline(path);
    update();
    emit pathChanged();
}

void VectorIcon::setColor(const QColor& color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
    emit colorChanged();
}

void VectorIcon::paint(QPainter* painter) {
    const double scale = std::min(width(), height()) / gridSize;
    if (m_outline.isEmpty() || scale <= 0.0) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiasing());
    painter->scale(scale, scale);
    painter->fillPath(m_outline, m_color);
}
