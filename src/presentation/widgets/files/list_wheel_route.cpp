/*
 * Redirects wheel events of the followed window to one list. Each new list is handed to the window
 * watch, and the filter, while active, maps the pointer into the list and sends it a copy of the
 * event. Returning true then stops the original.
 */
#include "presentation/widgets/files/list_wheel_route.h"

#include <QCoreApplication>
#include <QWheelEvent>

void ListWheelRoute::setList(QQuickItem* list) {
    if (m_list == list) {
        return;
    }
    m_list = list;
    m_window.follow(list);
    emit listChanged();
}

void ListWheelRoute::setActive(bool active) {
    if (m_active != active) {
        m_active = active;
        emit activeChanged();
    }
}

bool ListWheelRoute::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || watched != m_window.window() || !m_active ||
        m_list == nullptr || !m_list->isVisible() || !m_list->isEnabled()) {
        return false;
    }
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPointF local = m_list->mapFromScene(wheel->scenePosition());
    if (!m_list->contains(local)) {
        return false;
    }
    // The same notch as the platform gave it, placed in the list.
    QWheelEvent routed(local, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                       wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                       wheel->source(), wheel->pointingDevice());
    routed.setTimestamp(wheel->timestamp());
    // Delivery is synchronous, so the event can live on the stack. Its receiver is the list, not
    // the window, so it fails the filter's window test.
    QCoreApplication::sendEvent(m_list, &routed);
    return true;
}
