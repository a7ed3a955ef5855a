#pragma once

#include "data/services/http_answer_parser.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <coroutine>
#include <optional>

class QAbstractSocket;

/// One HTTP/1.1 request and its answer over a connection of its own, in the thread of its
/// owner: "http" over TCP, "https" over TLS with the peer's certificate and host name verified.
/// Redirects are answers like any other; nothing is followed.
///
/// Bounded however the peer behaves: the socket reads no further ahead than one buffer, the
/// answer is read as it arrives, and a body past the size limit or an answer past the deadline
/// (the connection, the handshake and the head included) ends the exchange at once.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        none,
        /// The answer's body or head is past its bound.
        tooLarge,
        overdue,
        /// No connection, no TLS session, or no answer at all; errorString() says why.
        unreachable,
        /// The peer's answer is not HTTP/1.x; errorString() says where it went wrong.
        malformed,
        /// The request cannot be written (errorString()); it was never sent.
        unsendable,
    };

    struct Request {
        QByteArray verb;
        QUrl url;
        /// Sent as given, after "Host" and before "Content-Length" and "Connection".
        QList<QPair<QByteArray, QByteArray>> headers;
        /// None sends no body and no "Content-Length".
        std::optional<QByteArray> body;
    };

    /// Starts at once: the deadline counts from here.
    HttpExchange(Request request, qint64 maximumBodySize, std::chrono::milliseconds deadline,
                 QObject* parent = nullptr);
    /// A coroutine still awaiting the exchange is resumed from the event loop, with nothing of
    /// the exchange left to read.
    ~HttpExchange() override;

    /// Awaits the end of the exchange. The awaiting coroutine is resumed from the event loop,
    /// never from inside the exchange, so it may delete the exchange or its owner.
    auto ended() {
        struct Awaiter {
            HttpExchange& exchange;
            bool await_ready() const noexcept { return exchange.hasEnded(); }
            void await_suspend(std::coroutine_handle<> waiting) noexcept {
                exchange.m_waiting = waiting;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    bool hasEnded() const { return m_ended; }
    Failure failure() const { return m_failure; }
    QString errorString() const { return m_errorString; }
    /// The answer's status, once it ended without a failure.
    int status() const { return m_answer.status(); }
    /// The answer's body, once it ended without a failure.
    const QByteArray& body() const { return m_answer.body(); }

    /// How far ahead of the answer's reading the socket reads.
    static constexpr qint64 socketBufferSize = 64 * 1024;

private:
    void sendRequest();
    void readArrived();
    void peerClosed();
    void socketFailed();
    void takeOutcome(HttpAnswerParser::Outcome outcome);
    void end(Failure failure, const QString& errorString = {});

    QByteArray m_request;
    HttpAnswerParser m_answer;
    QAbstractSocket* m_socket = nullptr;
    QTimer m_deadline;
    bool m_ended = false;
    Failure m_failure = Failure::none;
    QString m_errorString;
    std::coroutine_handle<> m_waiting;
};
