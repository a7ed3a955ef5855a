#include "data/services/http_exchange.h"

#include "data/services/http_characters.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace {

bool isToken(const QByteArray& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isHttpTokenCharacter);
}

// A token that came from elsewhere must not add fields to a request.
bool isFieldValue(const QByteArray& text) {
    return std::all_of(text.begin(), text.end(), isHttpFieldValueCharacter);
}

/// The request as it goes on the wire, or none with the reason it cannot go.
std::optional<QByteArray> wireRequest(const HttpExchange::Request& request, QString& problem) {
    if (!isToken(request.verb)) {
        problem = QStringLiteral("a request method that is not a token");
        return std::nullopt;
    }
    QByteArray target = request.url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) {
        target = "/";
    }
    if (request.url.hasQuery()) {
        target += '?' + request.url.query(QUrl::FullyEncoded).toLatin1();
    }
    QByteArray wire = request.verb + ' ' + target + " HTTP/1.1\r\n";
    // The authority as written (a port only when one was given, an IPv6 address in brackets),
    // without any user name.
    wire += "Host: " +
            request.url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() +
            "\r\n";
    for (const auto& [name, value] : request.headers) {
        if (!isToken(name) || !isFieldValue(value)) {
            problem = QStringLiteral("the request header %1 cannot be sent as it is")
                          .arg(QString::fromLatin1(name.left(100)));
            return std::nullopt;
        }
        wire += name + ": " + value + "\r\n";
    }
    if (request.body) {
        wire += "Content-Length: " + QByteArray::number(request.body->size()) + "\r\n";
    }
    // One request a connection: the end of the connection never leaves an answer in doubt.
    wire += "Connection: close\r\n\r\n";
    if (request.body) {
        wire += *request.body;
    }
    return wire;
}

void resumeFromEventLoop(std::coroutine_handle<> waiting) {
    // No context object: the exchange may be gone by the time the event comes, and the waiting
    // coroutine must run all the same.
    QTimer::singleShot(0, [waiting] { waiting.resume(); });
}

} // namespace

HttpExchange::HttpExchange(Request request, qint64 maximumBodySize,
                           std::chrono::milliseconds deadline, QObject* parent)
    : QObject(parent)
    , m_answer(maximumBodySize) {
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer);
    connect(&m_deadline, &QTimer::timeout, this, [this] { end(Failure::overdue); });

    const QString scheme = request.url.scheme().toLower();
    const bool encrypted = scheme == u"https";
    if (!encrypted && scheme != u"http") {
        end(Failure::unsendable, QStringLiteral("an address that is not HTTP"));
        return;
    }
    if (request.url.host().isEmpty()) {
        end(Failure::unsendable, QStringLiteral("an address without a host"));
        return;
    }
    QString problem;
    std::optional<QByteArray> wire = wireRequest(request, problem);
    if (!wire) {
        end(Failure::unsendable, problem);
        return;
    }
    m_request = std::move(*wire);

    QSslSocket* tls = encrypted ? new QSslSocket(this) : nullptr;
    m_socket = tls ? tls : static_cast<QAbstractSocket*>(new QTcpSocket(this));
    // A full buffer stops the socket's reading until the answer's reading takes from it, so no
    // more than this is ever held ahead of the parser, however fast the peer sends.
    m_socket->setReadBufferSize(socketBufferSize);
    connect(m_socket, &QAbstractSocket::readyRead, this, &HttpExchange::readArrived);
    connect(m_socket, &QAbstractSocket::disconnected, this, &HttpExchange::peerClosed);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &HttpExchange::socketFailed);
    m_deadline.start(std::max(deadline, std::chrono::milliseconds(0)));
    const QString host = request.url.host();
    if (tls) {
        // The default configuration verifies the peer's chain against the system's
        // authorities and its name against `host`; a failure is a socket error.
        connect(tls, &QSslSocket::encrypted, this, &HttpExchange::sendRequest);
        tls->connectToHostEncrypted(host, quint16(request.url.port(443)));
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, &HttpExchange::sendRequest);
        m_socket->connectToHost(host, quint16(request.url.port(80)));
    }
}

HttpExchange::~HttpExchange() {
    // Gone before the members its signals would reach.
    if (m_socket) {
        m_socket->disconnect(this);
        delete m_socket;
    }
    if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, nullptr)) {
        resumeFromEventLoop(waiting);
    }
}

void HttpExchange::sendRequest() {
    m_socket->write(m_request);
    m_request = QByteArray();
}

void HttpExchange::readArrived() {
    while (!m_ended && m_socket->bytesAvailable() > 0) {
        const QByteArray bytes = m_socket->read(socketBufferSize);
        takeOutcome(m_answer.read(bytes));
    }
}

void HttpExchange::peerClosed() {
    // What the socket still holds came before the end.
    readArrived();
    if (m_ended) {
        return;
    }
    if (!m_answer.hasStarted()) {
        end(Failure::unreachable, m_socket->errorString());
        return;
    }
    takeOutcome(m_answer.close());
}

void HttpExchange::socketFailed() {
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) {
        peerClosed();
        return;
    }
    end(Failure::unreachable, m_socket->errorString());
}

void HttpExchange::takeOutcome(HttpAnswerParser::Outcome outcome) {
    switch (outcome) {
    case HttpAnswerParser::Outcome::incomplete:
        return;
    case HttpAnswerParser::Outcome::complete:
        end(Failure::none);
        return;
    case HttpAnswerParser::Outcome::tooLarge:
        end(Failure::tooLarge, m_answer.error());
        return;
    case HttpAnswerParser::Outcome::malformed:
        end(Failure::malformed, m_answer.error());
        return;
    }
}

void HttpExchange::end(Failure failure, const QString& errorString) {
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_failure = failure;
    m_errorString = errorString;
    m_deadline.stop();
    if (m_socket) {
        // Nothing more is read. Queued: this may run inside one of the socket's own signals.
        m_socket->disconnect(this);
        QMetaObject::invokeMethod(m_socket, &QAbstractSocket::abort, Qt::QueuedConnection);
    }
    if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, nullptr)) {
        resumeFromEventLoop(waiting);
    }
}
