#pragma once

// Header only: it needs Qt Quick, which only the view tests link.

#include "support/root_window_driver.h"
#include "support/test_ceilings.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace MenuDriver {

/// Scrolls the list that holds the item (a menu, or any flickable) so that the whole item shows
/// in it; gives whether the item then lies inside its window.
inline bool scrollOnce(QQuickItem* item) {
    // A long menu lays out only the entries near what it shows; the others wait outside its
    // list until the list comes to them, which it does when it is moved to the entry's place.
    if (QObject* menu = item->property("menu").value<QObject*>()) {
        auto* list = menu->property("contentItem").value<QQuickItem*>();
        const int count = menu->property("count").toInt();
        for (int index = 0; list != nullptr && list->inherits("QQuickListView") && index < count;
             ++index) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry),
                                      Q_ARG(int, index));
            if (entry == item) {
                constexpr int contain = 4; // ListView.Contain
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                          Q_ARG(int, contain));
                break;
            }
        }
    }
    for (QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            const QPointF top = item->mapToItem(up, QPointF(0, 0));
            const double contentY = up->property("contentY").toDouble();
            const double height = up->height();
            if (top.y() < 0) {
                up->setProperty("contentY", contentY + top.y());
            } else if (top.y() + item->height() > height) {
                up->setProperty("contentY", contentY + top.y() + item->height() - height);
            }
            break;
        }
    }
    const QQuickWindow* window = item->window();
    const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return window != nullptr && QRectF(0, 0, window->width(), window->height()).contains(place);
}

/// Scrolls the menu that holds the item so that the whole item shows, as a user scrolls a long
/// menu before choosing an entry low in it, then waits until the item rests. A menu still
/// opening may yet change its height or its place in the window, so the scroll is tried again
/// until the item lies inside the window.
inline void scrollIntoView(QQuickItem* item) {
    const QPointer<QQuickItem> watched(item);
    waitUntil(
        [&watched] {
            // Scrolled, at rest, and still inside the window once at rest.
            return watched.isNull() ||
                   (scrollOnce(watched) && RootWindowDriver::waitAtRest(watched, 2000) &&
                    !watched.isNull() && scrollOnce(watched));
        },
        20000);
}

/// Opens the menu from its button and chooses the named entry, as a user does: once the menu
/// has opened, with the entry scrolled into view and at rest.
inline void choose(const RootWindowDriver& ui, const QString& button, const QString& entry) {
    ui.click(button);
    QQuickItem* item = nullptr;
    QTRY_VERIFY((item = ui.find(entry)) != nullptr);
    QTRY_VERIFY(item->property("menu").value<QObject*>()->property("opened").toBool());
    scrollIntoView(item);
    ui.click(item);
}

} // namespace MenuDriver
