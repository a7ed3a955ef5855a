#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

/// A timer that fires again and again at one interval until it is stopped. The form saves on
/// its ticks; tests fire it by hand instead of waiting.
class RepeatingTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void fired();
};

/// Over a QTimer of the event loop.
class QtRepeatingTimer final : public RepeatingTimer {
    Q_OBJECT
public:
    explicit QtRepeatingTimer(QObject* parent = nullptr)
        : RepeatingTimer(parent) {
        connect(&m_timer, &QTimer::timeout, this, &RepeatingTimer::fired);
    }

    void start(std::chrono::milliseconds interval) override { m_timer.start(interval); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
