#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include <QQuickItem>
#include <QVariant>

namespace MenuDriver {

/// Scrolls the menu (or any list) that holds the item so that the whole item shows, as a
/// user scrolls a long menu before choosing an entry low in it.
inline void scrollIntoView(QQuickItem* item) {
    for (QQuickItem* up = item != nullptr ? item->parentItem() : nullptr; up != nullptr;
         up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            const QPointF top = item->mapToItem(up, QPointF(0, 0));
            const double contentY = up->property("contentY").toDouble();
            const double height = up->height();
            if (top.y() < 0) {
                up->setProperty("contentY", contentY + top.y());
            } else if (top.y() + item->height() > height) {
                up->setProperty("contentY", contentY + top.y() + item->height() - height);
            }
            return;
        }
    }
}

} // namespace MenuDriver
