#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

/// Keeps an object's event filter on the window that shows an item, from window to window as
/// the item moves, and off every window once the item is gone or another is followed.
class WindowEventWatch {
public:
    explicit WindowEventWatch(QObject* filter)
        : m_filter(filter) {}
    ~WindowEventWatch() { follow(nullptr); }
    WindowEventWatch(const WindowEventWatch&) = delete;
    WindowEventWatch& operator=(const WindowEventWatch&) = delete;

    void follow(QQuickItem* item);
    QQuickWindow* window() const { return m_window; }

private:
    void watch(QQuickWindow* window);

    QObject* m_filter;
    QMetaObject::Connection m_moves;
    QPointer<QQuickWindow> m_window;
};
