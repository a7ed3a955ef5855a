#pragma once

// Header only: it needs nothing past QtCore.

#include "core/utils/clock.h"

#include <QDateTime>
#include <QThread>

#include <condition_variable>
#include <mutex>

/// The system's time, except that while the clock is held a read on any thread but the one
/// that made it waits until the hold ends. Work on a worker that reads the clock (a document
/// being built) so stays in flight as long as a test needs, while the window's thread goes on
/// drawing and answering.
class HeldClock final : public Clock {
public:
    QDateTime now() const override {
        if (QThread::currentThread() != m_owner) {
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [this] { return !m_held; });
        }
        return QDateTime::currentDateTime();
    }

    void hold() {
        const std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release() {
        {
            const std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_released.notify_all();
    }

private:
    QThread* const m_owner = QThread::currentThread();
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_released;
    bool m_held = false;
};
