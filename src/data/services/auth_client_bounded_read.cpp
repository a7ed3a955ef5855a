#include "data/services/auth_client_bounded_read.h"

#include <QNetworkRequest>

#include <algorithm>

BoundedRead::BoundedRead(QNetworkReply& reply, qint64 maximumSize,
                         std::chrono::milliseconds deadline)
    : m_reply(reply)
    , m_maximumSize(maximumSize) {
    // The timer is the context of every connection, so none outlives this reader.
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline,
                     [this] { giveUp(Failure::overdue); });
    QObject::connect(&reply, &QNetworkReply::metaDataChanged, &m_deadline, [this] {
        // A declared length past the limit fails before any of the body is read.
        bool known = false;
        const qint64 declared =
            m_reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > m_maximumSize) {
            giveUp(Failure::tooLarge);
        }
    });
    QObject::connect(&reply, &QIODevice::readyRead, &m_deadline, [this] { take(); });
    m_deadline.start(std::max(deadline, std::chrono::milliseconds(0)));
}

QByteArray BoundedRead::body() {
    take();
    m_deadline.stop();
    return m_body;
}

void BoundedRead::take() {
    // Read even after a failure: what still arrives is drained, not held by the reply.
    const QByteArray arrived = m_reply.readAll();
    if (m_failure != Failure::none) {
        return;
    }
    m_body += arrived;
    if (m_body.size() > m_maximumSize) {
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
    // Queued: the reply finishing would resume the awaiting request inside this call.
    QMetaObject::invokeMethod(&m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}
