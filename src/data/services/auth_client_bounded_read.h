#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QTimer>

#include <chrono>

/// Reads one reply of the account service within the client's bounds. Past the size limit or
/// the deadline it gives the reply up and remembers why; what was read by then is dropped.
class BoundedRead {
public:
    enum class Failure { none, tooLarge, overdue };

    /// Starts at once: the deadline counts from here, the connection and the headers included.
    BoundedRead(QNetworkReply& reply, qint64 maximumSize, std::chrono::milliseconds deadline);
    BoundedRead(const BoundedRead&) = delete;
    BoundedRead& operator=(const BoundedRead&) = delete;

    Failure failure() const { return m_failure; }

    /// The whole answer, once the reply has finished; empty after a failure.
    QByteArray body();

private:
    void take();
    void giveUp(Failure failure);

    QNetworkReply& m_reply;
    qint64 m_maximumSize;
    QTimer m_deadline;
    QByteArray m_body;
    Failure m_failure = Failure::none;
};
