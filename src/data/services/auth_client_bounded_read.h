#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <coroutine>

/// Reads one reply of the account service within the client's bounds. Past the size limit or
/// the deadline it gives the reply up and remembers why; what was read by then is dropped.
///
/// The reply's own buffer is held at the size limit, so the network layer stops reading the
/// socket until this reader has taken what it holds: however late the user-interface thread
/// comes to read, no more than about twice the limit is ever held.
class BoundedRead {
public:
    enum class Failure { none, tooLarge, overdue, closed };

    /// Starts at once: the deadline counts from here, the connection and the headers included.
    BoundedRead(QNetworkReply& reply, qint64 maximumSize, std::chrono::milliseconds deadline);
    BoundedRead(const BoundedRead&) = delete;
    BoundedRead& operator=(const BoundedRead&) = delete;

    /// Awaits the reply's end: its `finished`, or its destruction before it finished (its
    /// network access went with the client), which fails the read as `closed`. A destruction
    /// resumes the awaiting coroutine from the event loop, never from inside the destructor that
    /// took the reply away.
    auto ended() {
        struct Awaiter {
            BoundedRead& read;
            bool await_ready() const noexcept { return read.hasEnded(); }
            void await_suspend(std::coroutine_handle<> waiting) noexcept {
                read.m_waiting = waiting;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    Failure failure() const { return m_failure; }

    /// The whole answer, once the reply has finished; empty after a failure.
    QByteArray body();

private:
    bool hasEnded() const { return m_reply.isNull() || m_reply->isFinished(); }
    void take();
    void check(qint64 received);
    void giveUp(Failure failure);
    void resumeWaiting();

    QPointer<QNetworkReply> m_reply;
    qint64 m_maximumSize;
    // The context of every connection and posted call, so none outlives this reader.
    QTimer m_deadline;
    QByteArray m_body;
    Failure m_failure = Failure::none;
    std::coroutine_handle<> m_waiting;
};
