#include "data/services/auth_client_bounded_read.h"

#include <QNetworkRequest>

#include <algorithm>
#include <utility>

BoundedRead::BoundedRead(QNetworkReply& reply, qint64 maximumSize,
                         std::chrono::milliseconds deadline)
    : m_reply(&reply)
    , m_maximumSize(std::max<qint64>(maximumSize, 1)) {
    // Held at the limit, the reply's buffer never needs more than the limit to tell that an
    // answer is too large.
    reply.setReadBufferSize(m_maximumSize);
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline,
                     [this] { giveUp(Failure::overdue); });
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &m_deadline, [this] {
        // A declared length past the limit fails before any of the body is read.
        bool known = false;
        const qint64 declared =
            m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > m_maximumSize) {
            giveUp(Failure::tooLarge);
        }
    });
    QObject::connect(&reply, &QIODevice::readyRead, &m_deadline, [this] { take(); });
    // Counts what arrived even when the reading falls behind.
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &m_deadline,
                     [this](qint64 received, qint64) { check(received); });
    QObject::connect(&reply, &QNetworkReply::finished, &m_deadline, [this] { resumeWaiting(); });
    QObject::connect(&reply, &QObject::destroyed, &m_deadline, [this] {
        giveUp(Failure::closed);
        if (m_waiting) {
            QMetaObject::invokeMethod(
                &m_deadline, [this] { resumeWaiting(); }, Qt::QueuedConnection);
        }
    });
    m_deadline.start(std::max(deadline, std::chrono::milliseconds(0)));
}

QByteArray BoundedRead::body() {
    take();
    m_deadline.stop();
    return m_body;
}

void BoundedRead::take() {
    if (m_reply.isNull()) {
        return;
    }
    // Read even after a failure: what still arrives is drained, not held by the reply.
    const QByteArray arrived = m_reply->readAll();
    if (m_failure != Failure::none) {
        return;
    }
    m_body += arrived;
    check(m_body.size());
}

void BoundedRead::check(qint64 received) {
    if (received > m_maximumSize) {
        giveUp(Failure::tooLarge);
    }
}

void BoundedRead::giveUp(Failure failure) {
    if (m_failure != Failure::none) {
        return;
    }
    m_failure = failure;
    m_body = QByteArray();
    m_deadline.stop();
    if (m_reply) {
        // Queued: the reply finishing would resume the awaiting request inside this call.
        QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    }
}

void BoundedRead::resumeWaiting() {
    // Last: the resumed coroutine may end and take this reader with it.
    if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, nullptr)) {
        waiting.resume();
    }
}
