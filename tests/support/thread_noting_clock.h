#pragma once

#include "core/utils/clock.h"

#include <QDateTime>
#include <QThread>

#include <atomic>

/// A clock fixed at one time that notes the thread it was last read on, for checking where a
/// piece of work that reads the clock runs.
class ThreadNotingClock final : public Clock {
public:
    explicit ThreadNotingClock(QDateTime time)
        : m_time(std::move(time)) {}

    QDateTime now() const override {
        m_readOn = QThread::currentThread();
        return m_time;
    }
    /// nullptr until the clock is read.
    QThread* readOn() const { return m_readOn; }

private:
    QDateTime m_time;
    mutable std::atomic<QThread*> m_readOn = nullptr;
};
