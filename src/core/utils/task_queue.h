#pragma once

#include <QObject>
#include <QPointer>

#include <coroutine>
#include <deque>
#include <utility>

/// Runs coroutines one after another: each awaits its turn and holds it until the Turn it was
/// given is destroyed. The next waiter is resumed from the event loop, not from inside the
/// coroutine that ends its turn. Waiters still queued when the queue is destroyed are resumed
/// from the event loop with no turn: by then the queue's owner is gone, which they find out
/// with their LifeGuard. Neither a turn nor a waiter reaches a destroyed queue.
class TaskQueue : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TaskQueue() override;

    class Turn {
    public:
        explicit Turn(QPointer<TaskQueue> queue)
            : m_queue(std::move(queue)) {}
        Turn(Turn&& other) noexcept
            : m_queue(std::exchange(other.m_queue, nullptr)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn() {
            if (m_queue) {
                m_queue->release();
            }
        }

    private:
        QPointer<TaskQueue> m_queue;
    };

    class Awaiter {
    public:
        explicit Awaiter(TaskQueue& queue)
            : m_queue(&queue) {}
        bool await_ready() {
            if (m_queue->m_busy) {
                return false;
            }
            m_queue->m_busy = true;
            return true;
        }
        void await_suspend(std::coroutine_handle<> waiter) { m_queue->m_waiting.push_back(waiter); }
        Turn await_resume() { return Turn(m_queue); }

    private:
        QPointer<TaskQueue> m_queue;
    };

    /// `auto turn = co_await queue.acquire();`
    Awaiter acquire() { return Awaiter(*this); }

    /// True while a coroutine holds its turn or waits for one.
    bool isBusy() const { return m_busy; }

private:
    void release();

signals:
    /// Emitted when the last turn ends with nobody waiting.
    void idle();

private:
    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};
