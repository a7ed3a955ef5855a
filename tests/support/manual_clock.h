#pragma once

#include "core/utils/clock.h"

#include <QDateTime>

/// A clock that tells the time it was set to and moves on only when told, so that stored
/// stamps and their order are known to the test.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(9, 0)))
        : m_now(std::move(start)) {}

    QDateTime now() const override { return m_now; }
    void set(const QDateTime& time) { m_now = time; }
    void advance(qint64 ms = 1000) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};
