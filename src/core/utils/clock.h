#pragma once

#include <QDateTime>

#include <memory>

/// The current local time; tests give a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

std::shared_ptr<const Clock> systemClock();
