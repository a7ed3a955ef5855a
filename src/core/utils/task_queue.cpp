#include "core/utils/task_queue.h"

void TaskQueue::release() {
    if (m_waiting.empty()) {
        m_busy = false;
        emit idle();
        return;
    }
    // The turn passes straight to the next waiter, so nobody can slip in between.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    QMetaObject::invokeMethod(
        this, [next] { next.resume(); }, Qt::QueuedConnection);
}
