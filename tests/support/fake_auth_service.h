#pragma once

// Header only: it needs Qt HttpServer and the data layer, which only the account tests link.

#include "data/services/auth_client_settings.h"
#include "data/services/session_store.h"
#include "support/test_tls_identity.h"

#include <QHash>
#include <QHostAddress>
#include <QHttpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

/// A stand-in for the hosted account service on 127.0.0.1: answers "/auth/v1/<endpoint>" with
/// what the test set and records every request. Endpoints are named "token?grant_type=password",
/// "token?grant_type=refresh_token", "signup", "recover", "logout", "user". Over TLS it shows the
/// test certificate for "localhost" (support/test_tls_identity.h).
class FakeAuthService {
public:
    enum class Transport { plain, tls };

    struct Request {
        QByteArray method;
        QString endpoint;
        QUrlQuery query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    explicit FakeAuthService(Transport transport = Transport::plain)
        : m_transport(transport) {
        if (transport == Transport::tls) {
            m_server.sslSetup(QSslCertificate(testTlsCertificate),
                              QSslKey(testTlsPrivateKey, QSsl::Ec));
        }
        m_server.route("/auth/v1/<arg>",
                       [this](const QString& endpoint, const QHttpServerRequest& request) {
                           return respond(endpoint, request);
                       });
        m_port = m_server.listen(QHostAddress::LocalHost);
        QVERIFY2(m_port != 0, "the fake account service could not listen on 127.0.0.1");
    }

    /// "http://127.0.0.1:<port>", or over TLS "https://localhost:<port>", the certificate's name.
    QUrl url() const {
        return QUrl(m_transport == Transport::tls
                        ? QStringLiteral("https://localhost:%1").arg(m_port)
                        : QStringLiteral("http://127.0.0.1:%1").arg(m_port));
    }

    void answer(const QString& endpoint, int status, const QByteArray& body,
                QList<QPair<QByteArray, QByteArray>> headers = {}) {
        m_answers.insert(endpoint, Answer{status, body, std::move(headers)});
    }
    void answer(const QString& endpoint, int status, const QJsonObject& body) {
        answer(endpoint, status, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsTo(const QString& endpoint) const {
        QList<Request> found;
        for (const Request& request : m_requests) {
            if (request.endpoint == endpoint) {
                found.append(request);
            }
        }
        return found;
    }

    static QJsonObject user(const QString& id, const QString& email,
                            const QJsonObject& metadata = {}) {
        QJsonObject user{{"id", id}, {"aud", "authenticated"}, {"user_metadata", metadata}};
        if (!email.isEmpty()) {
            user.insert(QStringLiteral("email"), email);
        }
        return user;
    }
    static QJsonObject session(const QJsonObject& user, const QString& accessToken = "access-1",
                               const QString& refreshToken = "refresh-1", double expiresIn = 3600) {
        return QJsonObject{{"access_token", accessToken},
                           {"token_type", "bearer"},
                           {"expires_in", expiresIn},
                           {"refresh_token", refreshToken},
                           {"user", user}};
    }

private:
    struct Answer {
        int status = 404;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    QHttpServerResponse respond(const QString& endpoint, const QHttpServerRequest& request) {
        Request recorded{.method = methodName(request.method()),
                         .endpoint = endpoint,
                         .query = request.query(),
                         .headers = {},
                         .body = request.body()};
        for (const auto& [name, value] : request.headers()) {
            recorded.headers.insert(name.toLower(), value);
        }
        const QString grant = recorded.query.queryItemValue(QStringLiteral("grant_type"));
        if (!grant.isEmpty()) {
            recorded.endpoint += QStringLiteral("?grant_type=") + grant;
        }
        m_requests.append(recorded);
        const Answer answer =
            m_answers.value(recorded.endpoint, Answer{404, R"({"msg":"no such endpoint"})", {}});
        QHttpServerResponse response("application/json", answer.body,
                                     QHttpServerResponse::StatusCode(answer.status));
        for (auto [name, value] : answer.headers) {
            response.addHeader(std::move(name), std::move(value));
        }
        return response;
    }

    static QByteArray methodName(QHttpServerRequest::Method method) {
        switch (method) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Post:
            return "POST";
        case QHttpServerRequest::Method::Put:
            return "PUT";
        case QHttpServerRequest::Method::Delete:
            return "DELETE";
        default:
            return "OTHER";
        }
    }

    Transport m_transport;
    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Answer> m_answers;
    QList<Request> m_requests;
};

/// A server on 127.0.0.1 that answers every request with what Qt HttpServer cannot send: after
/// the headers of a 200 it stays silent, sends a chunked body that never ends, or drips a
/// declared body one byte at a time; or it sends given bytes as they stand and closes the
/// connection.
class MisbehavingHttpServer {
public:
    enum class Body { silent, endlessChunks, dripping, given };

    explicit MisbehavingHttpServer(
        Body body, std::chrono::milliseconds dripInterval = std::chrono::milliseconds(100))
        : m_body(body)
        , m_dripInterval(dripInterval) {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                serve(socket);
            }
        });
        QVERIFY2(m_server.listen(QHostAddress::LocalHost),
                 "the misbehaving server could not listen on 127.0.0.1");
    }
    /// Answers every request with `answer`, then closes the connection.
    explicit MisbehavingHttpServer(QByteArray answer)
        : MisbehavingHttpServer(Body::given) {
        m_answer = std::move(answer);
    }

    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
    }

    /// Connections the client has not closed yet.
    int openConnections() const { return m_openConnections; }

private:
    void serve(QTcpSocket* socket) {
        ++m_openConnections;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            --m_openConnections;
            socket->deleteLater();
        });
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            // Read to the end: closing on a request not read whole would reset the connection
            // and could discard the answer before the client read it.
            const QByteArray bytes = socket->readAll();
            if (socket->property("answered").toBool()) {
                return;
            }
            *received += bytes;
            if (holdsWholeRequest(*received)) {
                socket->setProperty("answered", true);
                answer(socket);
            }
        });
    }

    /// True once `received` holds a request's head and as much body as the head declares.
    static bool holdsWholeRequest(const QByteArray& received) {
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            return false;
        }
        const QByteArray head = received.left(headEnd).toLower() + "\r\n";
        static const QByteArray lengthField = "\r\ncontent-length:";
        const qsizetype field = head.indexOf(lengthField);
        qint64 length = 0;
        if (field >= 0) {
            const qsizetype value = field + lengthField.size();
            length = head.mid(value, head.indexOf("\r\n", value) - value).trimmed().toLongLong();
        }
        return received.size() >= headEnd + 4 + length;
    }

    void answer(QTcpSocket* socket) {
        switch (m_body) {
        case Body::silent:
            return;
        case Body::endlessChunks: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n");
            // White space is valid JSON padding: only the size can tell this body is wrong.
            const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, ' ') + "\r\n";
            const auto refill = [socket, chunk] {
                while (socket->state() == QAbstractSocket::ConnectedState &&
                       socket->bytesToWrite() < 4 * chunk.size()) {
                    socket->write(chunk);
                }
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, refill);
            refill();
            return;
        }
        case Body::dripping: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 100000\r\n\r\n");
            auto* drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            drip->start(m_dripInterval);
            return;
        }
        case Body::given:
            socket->write(m_answer);
            // Once what was written has gone.
            socket->disconnectFromHost();
            return;
        }
    }

    Body m_body;
    std::chrono::milliseconds m_dripInterval;
    QByteArray m_answer;
    int m_openConnections = 0;
    // Last, so that the sockets it owns go before the state they report to.
    QTcpServer m_server;
};

/// Client settings for a stand-in service at `url`, with a short request timeout and renewals
/// that may follow each other quickly.
inline AuthClientSettings testClientSettings(const QUrl& url) {
    AuthClientSettings settings;
    settings.projectUrl = url;
    settings.anonKey = QStringLiteral("anon-key");
    settings.requestTimeout = std::chrono::seconds(2);
    settings.minimumRefreshDelay = std::chrono::milliseconds(100);
    return settings;
}

/// The service's user "user-1", "ada@example.com", display name "Ada".
inline QJsonObject testServiceUser() {
    return FakeAuthService::user("user-1", "ada@example.com", {{"display_name", "Ada"}});
}

/// A session store held in memory, for tests that keep and restore sessions.
class MemorySessionStore final : public SessionStore {
public:
    std::optional<QByteArray> kept;
    int saves = 0;

    QCoro::Task<std::optional<QByteArray>> load() override { co_return kept; }
    void save(QByteArray session) override {
        kept = std::move(session);
        ++saves;
    }
    void clear() override { kept.reset(); }
};
