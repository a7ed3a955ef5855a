#include "core/utils/task_queue.h"

#include <QCoreApplication>

namespace {
// Posted to the application, not to the queue: a queue destroyed before the event comes would
// drop it, and the waiter would never run. Without an application there is no event loop left.
void resumeFromEventLoop(std::coroutine_handle<> waiter) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}
} // namespace

TaskQueue::~TaskQueue() {
    // From the event loop, once the owner's destruction has ended and its guards see it gone.
    for (const std::coroutine_handle<> waiter : m_waiting) {
        resumeFromEventLoop(waiter);
    }
}

void TaskQueue::release() {
    if (m_waiting.empty()) {
        m_busy = false;
        emit idle();
        return;
    }
    // The turn passes straight to the next waiter, so nobody can slip in between.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    resumeFromEventLoop(next);
}
