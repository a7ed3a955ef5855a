/*
 * Moves one event filter between windows: follow() listens to the item's windowChanged signal and
 * watch() swaps the filter over.
 */
#include "presentation/widgets/common/window_event_watch.h"

void WindowEventWatch::follow(QQuickItem* item) {
    QObject::disconnect(m_moves);
    if (item != nullptr) {
        m_moves = QObject::connect(item, &QQuickItem::windowChanged, m_filter,
                                   [this](QQuickWindow* window) { watch(window); });
    }
    watch(item != nullptr ? item->window() : nullptr);
}

void WindowEventWatch::watch(QQuickWindow* window) {
    if (m_window == window) {
        return;
    }
    // A window destroyed meanwhile reads as null through the QPointer, so it is not touched.
    if (m_window != nullptr) {
        m_window->removeEventFilter(m_filter);
    }
    m_window = window;
    if (window != nullptr) {
        window->installEventFilter(m_filter);
    }
}
