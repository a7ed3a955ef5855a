/*
 * Drives AuthClient through real sockets against servers run by the test itself. FakeAuthService
 * gives a prepared answer for each endpoint and records the requests it received, while
 * MisbehavingHttpServer stalls, streams without end or sends raw bytes. A typical test prepares
 * the answers, builds a client on the server's address with an in-memory session store, waits for
 * a call with syncAwait, and then compares the requests, the current session, the kept session and
 * the signalled events. Renewals run in the background, so their effects are polled for with the
 * QTRY macros.
 */
#include "core/errors/app_exceptions.h"
#include "data/services/auth_api_exception.h"
#include "data/services/auth_client.h"
#include "support/fake_auth_service.h"
#include "support/sync_await.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

using namespace std::chrono_literals;

// Lets the enum travel through the data table of the slow server test, whose column and QFETCH
// need a type known to QMetaType.
Q_DECLARE_METATYPE(MisbehavingHttpServer::Body)

#ifdef __SANITIZE_ADDRESS__
// The sanitizer keeps freed blocks resident for a while to catch late uses; kept small here, so
// that the process's peak counts what the client holds rather than what passed through it.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}
#endif

namespace {

/// The most this process has held in memory so far.
qint64 peakResidentBytes() {
    // Linux reports ru_maxrss in kilobytes, hence the factor. The figure never falls during the
    // life of the process, so it includes the peaks of tests that ran earlier.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

/// What this process holds in memory now.
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // The second field of statm is the resident size in pages, which the page size turns into
    // bytes. value(1) gives an empty array, and so 0, if the field is absent.
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

/// While it lives, TLS connections trust the test certificate (when `trusted`) besides the
/// system's authorities.
class TrustedTestAuthority {
public:
    // The default configuration belongs to the whole process, so the object must exist before the
    // connection under test is made. The earlier configuration is saved even when nothing is
    // added, which lets the destructor restore it unconditionally.
    explicit TrustedTestAuthority(bool trusted)
        : m_before(QSslConfiguration::defaultConfiguration()) {
        if (trusted) {
            QSslConfiguration configuration = m_before;
            configuration.addCaCertificate(QSslCertificate(testTlsCertificate));
            QSslConfiguration::setDefaultConfiguration(configuration);
        }
    }
    ~TrustedTestAuthority() { QSslConfiguration::setDefaultConfiguration(m_before); }

private:
    QSslConfiguration m_before;
};

/// The events a client signalled, in order.
struct EventLog {
    // The connection holds the address of this log, so a log must not be copied or moved once it
    // is built. A signal without a session adds an empty token, which keeps both lists the same
    // length and their indexes matched.
    explicit EventLog(AuthClient& client) {
        QObject::connect(&client, &AuthClient::authStateChanged, &client,
                         [this](AuthChangeEvent event, const std::optional<AuthSession>& session) {
                             events.append(event);
                             accessTokens.append(session ? session->accessToken : QString());
                         });
    }
    QList<AuthChangeEvent> events;
    QStringList accessTokens;
};

} // namespace

// For a slot that has a partner ending in _data, Qt Test runs the partner first and then the slot
// once for each row. Servers, stores and clients are locals, so every row starts with a signed-out
// client and an empty request record.
class TestAuthClient : public QObject {
    Q_OBJECT

private slots:
    void signInPostsCredentialsAndOpensAKeptSession() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        auto store = std::make_shared<MemorySessionStore>();
        AuthClient client(testClientSettings(service.url()), store);
        EventLog log(client);

        const AuthResponse response =
            syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));

        // The count is checked first because constFirst() needs a list that is not empty.
        QCOMPARE(service.requests().size(), 1);
        const auto& request = service.requests().constFirst();
        QCOMPARE(request.method, "POST");
        QCOMPARE(request.endpoint, u"token?grant_type=password");
        QCOMPARE(request.headers.value("apikey"), "anon-key");
        // Before there is a session, the anonymous key serves as the bearer token too; once signed
        // in, the access token takes its place, as the sign-out test shows.
        QCOMPARE(request.headers.value("authorization"), "Bearer anon-key");
        QCOMPARE(request.headers.value("content-type"), "application/json");
        QCOMPARE(request.headers.value("accept"), "application/json");
        QCOMPARE(request.headers.value("accept-encoding"), "identity");
        QCOMPARE(request.headers.value("host"), service.url().authority().toUtf8());
        QCOMPARE(request.headers.value("connection"), "close");
        QCOMPARE(request.json(),
                 (QJsonObject{{"email", "ada@example.com"}, {"password", "s3cret"}}));

        QVERIFY(response.session);
        QCOMPARE(response.user->value("id").toString(), u"user-1");
        QCOMPARE(client.currentSession()->accessToken, u"access-1");
        QCOMPARE(log.events, QList{AuthChangeEvent::signedIn});
        // value_or avoids dereferencing an empty optional if the sign-in saved nothing. Reading
        // the text back shows that what was kept can restore the session, beyond merely being
        // present.
        const auto kept = AuthSession::fromKeptText(store->kept.value_or(QByteArray()));
        QVERIFY(kept);
        QCOMPARE(kept->refreshToken, u"refresh-1");
        QCOMPARE(kept->user, testServiceUser());
    }

    void signUpSendsMetadataOnlyForAGivenName_data() {
        QTest::addColumn<std::optional<QString>>("displayName");
        QTest::addColumn<QJsonValue>("sentData");
        // Undefined is what QJsonObject::value() returns for a missing key, so this row demands
        // that "data" be left out altogether. The next row differs: an empty name is still a given
        // name and must be sent.
        QTest::newRow("no name") << std::optional<QString>() << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("empty name")
            << std::optional<QString>("") << QJsonValue(QJsonObject{{"display_name", ""}});
        QTest::newRow("name") << std::optional<QString>("Ada")
                              << QJsonValue(QJsonObject{{"display_name", "Ada"}});
    }
    void signUpSendsMetadataOnlyForAGivenName() {
        QFETCH(std::optional<QString>, displayName);
        QFETCH(QJsonValue, sentData);
        FakeAuthService service;
        // Awaiting confirmation: the service answers with the bare user and opens no session.
        service.answer("signup", 200, testServiceUser());
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());
        EventLog log(client);

        // Stays without a value when no name is given, which is how signUp tells "no metadata"
        // from an empty object.
        std::optional<QJsonObject> data;
        if (displayName) {
            data = QJsonObject{{"display_name", *displayName}};
        }
        const AuthResponse response = syncAwait(client.signUp("ada@example.com", "s3cret", data));

        const QJsonObject body = service.requestsTo("signup").value(0).json();
        QCOMPARE(body.value("email").toString(), u"ada@example.com");
        QCOMPARE(body.value("data"), sentData);
        QVERIFY(!response.session);
        // The user is handed back although no session was opened, so callers must test the
        // session, not the user, to know whether someone is signed in.
        QCOMPARE(response.user, testServiceUser());
        QVERIFY(!client.currentSession());
        QVERIFY(log.events.isEmpty());
    }

    void recoveryRequestCarriesTheAddressAndNoRedirect() {
        FakeAuthService service;
        service.answer("recover", 200, QJsonObject{});
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());

        syncAwait(client.resetPasswordForEmail("ada@example.com"));

        const auto requests = service.requestsTo("recover");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].json(), (QJsonObject{{"email", "ada@example.com"}}));
        // The query is checked apart from the body, since a redirect address would travel there
        // and the JSON comparison would miss it.
        QVERIFY(!requests[0].query.hasQueryItem("redirect_to"));
    }

    void signOutEndsTheSessionHereEvenWhenTheServiceFails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("fails");
        QTest::newRow("revoked") << 204 << false;
        // A 404 counts as success: a session the service no longer knows needs no further
        // revoking. Only the 500 row must reach the caller as an exception, and the local session
        // ends in all three.
        QTest::newRow("already gone there") << 404 << false;
        QTest::newRow("service failure") << 500 << true;
    }
    void signOutEndsTheSessionHereEvenWhenTheServiceFails() {
        QFETCH(int, status);
        QFETCH(bool, fails);
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        service.answer("logout", status,
                       status == 204 ? QByteArray() : QByteArray(R"({"msg":"Logout failed"})"));
        auto store = std::make_shared<MemorySessionStore>();
        AuthClient client(testClientSettings(service.url()), store);
        syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
        // Attached after the sign-in, so the signedIn event is not in the log and signedOut must
        // be the only entry.
        EventLog log(client);

        // A flag rather than QFAIL inside the try, because the checks below apply to both
        // outcomes: the session, the kept copy and the event must be the same whether or not
        // signOut threw.
        bool failed = false;
        try {
            syncAwait(client.signOut());
        } catch (const AuthApiException& e) {
            failed = true;
            QCOMPARE(e.message(), u"Logout failed");
        }

        QCOMPARE(failed, fails);
        const auto logout = service.requestsTo("logout");
        QCOMPARE(logout.size(), 1);
        // The request must still carry the token of the session being ended, so the client cannot
        // discard the session before it has built this header.
        QCOMPARE(logout[0].headers.value("authorization"), "Bearer access-1");
        QCOMPARE(logout[0].query.queryItemValue("scope"), u"global");
        QVERIFY(!client.currentSession());
        QVERIFY(!store->kept);
        QCOMPARE(log.events, QList{AuthChangeEvent::signedOut});
    }

    void expiringAccessTokenIsRenewedBeforeItExpires() {
        FakeAuthService service;
        // The first token lives 2 s, longer than the 1500 ms margin set below, so a renewal falls
        // due before it expires. The second lives an hour, which keeps another renewal from
        // disturbing the count of one.
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser(), "access-1", "refresh-1", 2));
        service.answer("token?grant_type=refresh_token", 200,
                       FakeAuthService::session(testServiceUser(), "access-2", "refresh-2", 3600));
        service.answer("user", 200, testServiceUser());
        auto store = std::make_shared<MemorySessionStore>();
        auto settings = testClientSettings(service.url());
        settings.refreshMargin = 1500ms;
        AuthClient client(settings, store);
        EventLog log(client);
        syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));

        QTRY_COMPARE_WITH_TIMEOUT(log.events.size(), 2, 3000);
        QCOMPARE(log.events.last(), AuthChangeEvent::tokenRefreshed);
        const auto refresh = service.requestsTo("token?grant_type=refresh_token");
        QCOMPARE(refresh.size(), 1);
        QCOMPARE(refresh[0].json(), (QJsonObject{{"refresh_token", "refresh-1"}}));
        // The store must follow the renewal: refresh-1 has been exchanged, and a restart has to
        // find the new pair.
        QCOMPARE(AuthSession::fromKeptText(*store->kept)->accessToken, u"access-2");

        // A request made after the renewal shows that the new token is really used for the
        // authorization, not just stored.
        syncAwait(client.getUser());
        QCOMPARE(service.requestsTo("user").value(0).headers.value("authorization"),
                 "Bearer access-2");
    }

    void shortLivedTokensAreNotRenewedInATightLoop() {
        FakeAuthService service;
        answerTokensLiving(service, 2);
        // Every token lives shorter than the default margin.
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());
        QElapsedTimer sinceSignIn;
        // Started before the sign-in, so the time measured for the first renewal includes the
        // sign-in itself and cannot come out shorter than the client's own wait.
        sinceSignIn.start();
        syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
        QVERIFY(service.requestsTo("token?grant_type=refresh_token").isEmpty());

        // Each token is renewed at half its life: the first renewal no sooner than a second
        // after the sign-in, the next no sooner than a second after the first.
        const auto renewals = [&] {
            return service.requestsTo("token?grant_type=refresh_token").size();
        };
        QTRY_COMPARE_WITH_TIMEOUT(renewals(), 1, 10000);
        const qint64 first = sinceSignIn.elapsed();
        // Half of a 2 s life is 1000 ms; the bound of 900 leaves 100 ms for coarse timers. A
        // client that subtracted a margin longer than the life would renew at once and fail here.
        QVERIFY2(first >= 900, qPrintable(QString::number(first) + " ms"));
        // The request is counted when it reaches the service, which is before the client has read
        // the answer, so the new token has to be waited for as well.
        QTRY_COMPARE(client.currentSession()->accessToken, u"a2");
        QTRY_COMPARE_WITH_TIMEOUT(renewals(), 2, 10000);
        const qint64 gap = sinceSignIn.elapsed() - first;
        QVERIFY2(gap >= 900, qPrintable(QString::number(gap) + " ms"));
        // Lets the second renewal finish before the client and the service are destroyed.
        QTRY_VERIFY(!client.isRefreshing());
    }

    void refusedRefreshTokenEndsTheSession() {
        FakeAuthService service;
        service.answer("token?grant_type=refresh_token", 400,
                       QJsonObject{{"msg", "Invalid Refresh Token: Refresh Token Not Found"}});
        auto store = std::make_shared<MemorySessionStore>();
        // Placed in the store before initialize(), as if an earlier run had left it there. It
        // expired a minute ago, so restoring it makes a renewal due immediately.
        store->kept = expiredSession().toKeptText();
        AuthClient client(testClientSettings(service.url()), store);
        EventLog log(client);

        syncAwait(client.initialize());
        // The kept user is there at once; the renewal follows without being waited for.
        QCOMPARE(client.currentSession()->user, testServiceUser());
        QTRY_VERIFY(!client.currentSession());
        // The order matters to listeners: they first learn of the restored session and only then
        // of its end. No tokenRefreshed may appear, since the renewal was refused.
        QCOMPARE(log.events, (QList{AuthChangeEvent::initialSession, AuthChangeEvent::signedOut}));
        QVERIFY(!store->kept);
    }

    void keptSessionIsRestoredAndRenewedWhenExpired() {
        FakeAuthService service;
        service.answer("token?grant_type=refresh_token", 200,
                       FakeAuthService::session(testServiceUser(), "access-2", "refresh-2"));
        auto store = std::make_shared<MemorySessionStore>();
        store->kept = expiredSession().toKeptText();
        AuthClient client(testClientSettings(service.url()), store);

        syncAwait(client.initialize());

        // Read straight after initialize(), before the renewal's answer is in, so the old token is
        // still current. A listener must therefore expect a restored session whose access token
        // has already expired.
        QCOMPARE(client.currentSession()->accessToken, u"access-old");
        QTRY_COMPARE(client.currentSession()->accessToken, u"access-2");
        QCOMPARE(service.requestsTo("token?grant_type=refresh_token").value(0).json(),
                 (QJsonObject{{"refresh_token", "refresh-old"}}));
    }

    void unreadableKeptSessionIsDropped_data() {
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("incomplete") << QByteArray(R"({"access_token":"a"})");
        // Starts from a session that can be read and changes only its expiry, so the expiry alone
        // can be the reason for dropping it. 1e308 does not fit a 64-bit count of milliseconds,
        // and -1e15 ms lies over 31,000 years before 1970.
        const auto keptExpiringAt = [](double expiresAtMSecs) {
            QJsonObject kept = QJsonDocument::fromJson(expiredSession().toKeptText()).object();
            kept.insert("expires_at_ms", expiresAtMSecs);
            return QJsonDocument(kept).toJson();
        };
        QTest::newRow("expiry beyond any clock") << keptExpiringAt(1e308);
        QTest::newRow("expiry before the epoch") << keptExpiringAt(-1e15);
    }
    void unreadableKeptSessionIsDropped() {
        QFETCH(QByteArray, kept);
        auto store = std::make_shared<MemorySessionStore>();
        store->kept = kept;
        // No server is started for this address: the kept text is judged by the client alone, and
        // the test waits for no request.
        AuthClient client(testClientSettings(QUrl("http://127.0.0.1:9")), store);
        syncAwait(client.initialize());
        QVERIFY(!client.currentSession());
        // The text must leave the store too, or each later start would meet it again.
        QVERIFY(!store->kept);
    }

    void failuresAreClearAndBounded_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Selects the exception expected: AuthApiException when the service explained the failure
        // in its JSON, AppException when the client had to word it itself.
        QTest::addColumn<bool>("fromService");
        QTest::addColumn<QString>("message");
        // The sentence in error_description is shown rather than the code in "error".
        QTest::newRow("service message") << 400
                                         << QByteArray(R"({"error":"invalid_grant",)"
                                                       R"("error_description":"Invalid login)"
                                                       R"( credentials"})")
                                         << true << "Invalid login credentials";
        QTest::newRow("malformed JSON") << 200 << QByteArray(R"({"access_token": "a", )") << false
                                        << "the account service sent an answer that is not "
                                           "valid JSON";
        QTest::newRow("JSON that is not an object")
            << 200 << QByteArray("[1,2]") << false
            << "the account service sent an answer that is not valid JSON";
        // A 200 answer in valid JSON is still a failure when the refresh token and the other
        // session fields are absent.
        QTest::newRow("incomplete session") << 200 << QByteArray(R"({"access_token":"a"})") << false
                                            << "the account service sent an incomplete session";
        QTest::newRow("error page without message")
            << 502 << QByteArray("<html>Bad gateway</html>") << false
            << "the account service answered with HTTP status 502";
    }
    void failuresAreClearAndBounded() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, fromService);
        QFETCH(QString, message);
        FakeAuthService service;
        service.answer("token?grant_type=password", status, body);
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());

        try {
            syncAwait(client.signInWithPassword("ada@example.com", "wrong"));
            QFAIL("the sign-in should have failed");
        } catch (const AuthApiException& e) {
            // Each handler checks the row's flag, so the right message in the wrong exception type
            // still fails.
            QVERIFY(fromService);
            QCOMPARE(e.message(), message);
            QCOMPARE(e.httpStatus(), status);
        } catch (const AppException& e) {
            QVERIFY(!fromService);
            QCOMPARE(e.message(), message);
        }
        QVERIFY(!client.currentSession());
    }

    void slowServerFailsWithinTheDeadline_data() {
        QTest::addColumn<MisbehavingHttpServer::Body>("body");
        QTest::newRow("silent") << MisbehavingHttpServer::Body::silent;
        // Each byte comes well within any inactivity timeout; only a deadline ends the request.
        QTest::newRow("dripping after the headers") << MisbehavingHttpServer::Body::dripping;
    }
    void slowServerFailsWithinTheDeadline() {
        QFETCH(MisbehavingHttpServer::Body, body);
        MisbehavingHttpServer server(body, 50ms);
        auto settings = testClientSettings(server.url());
        // Ten times the 50 ms given to the server, so the dripping body keeps delivering during
        // the whole wait. A timeout restarted by every byte would never fire.
        settings.requestTimeout = 500ms;
        AuthClient client(settings, std::make_shared<MemorySessionStore>());

        QElapsedTimer elapsed;
        elapsed.start();
        try {
            syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
            QFAIL("the sign-in should have failed");
        } catch (const AppException& e) {
            QCOMPARE(e.message(), u"the account service did not answer in time");
        }
        // Far above the 500 ms deadline, so a busy machine does not fail the test, yet low enough
        // to notice a request that is not bounded.
        QVERIFY2(elapsed.elapsed() < 5000, "the deadline did not bound the request");
        QVERIFY(!client.currentSession());
    }

    void oversizedAnswerFailsClearly_data() {
        QTest::addColumn<bool>("endless");
        QTest::newRow("10 MB error body") << false;
        QTest::newRow("endless chunked body") << true;
    }
    void oversizedAnswerFailsClearly() {
        QFETCH(bool, endless);
        FakeAuthService service;
        // The body is a well-formed error answer, so a client that read it whole would throw
        // AuthApiException with the text of x's. That is why the handler for this type below
        // counts as a failure.
        service.answer("token?grant_type=password", 400,
                       R"({"msg":")" + QByteArray(10 * 1024 * 1024, 'x') + R"("})");
        MisbehavingHttpServer endlessServer(MisbehavingHttpServer::Body::endlessChunks);
        auto settings = testClientSettings(endless ? endlessServer.url() : service.url());
        // Long enough that only the size limit can end the request, short enough to bound the
        // test when it does not.
        settings.requestTimeout = 10s;
        AuthClient client(settings, std::make_shared<MemorySessionStore>());
        // Measured after the 10 MB answer has been built, so the memory of the test's own servers
        // is part of the starting figure and is not charged to the client.
        const qint64 residentBefore = residentBytes();
        const qint64 peakBefore = peakResidentBytes();

        try {
            syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
            QFAIL("the sign-in should have failed");
        } catch (const AuthApiException& e) {
            QFAIL(qPrintable("the oversized body was read whole: " + e.message().left(40)));
        } catch (const AppException& e) {
            QCOMPARE(e.message(), u"the account service sent an answer that is too large");
        }
        QVERIFY(!client.currentSession());
        if (endless) {
            // However late the reading came, the client held no more than a few MB past the
            // limit: the peak rose, if at all, to at most that above what was held before.
            const qint64 allowed = residentBefore + settings.maximumAnswerSize + 16 * 1024 * 1024;
            const qint64 peak = peakResidentBytes();
            // The peak cannot fall, so one reached by an earlier test may already exceed the
            // allowance; std::max accepts that old peak but no rise beyond it. With 60 MB held
            // before, for instance, the peak may reach 76 MB plus the answer limit.
            QVERIFY2(peak <= std::max(peakBefore, allowed),
                     qPrintable(QStringLiteral("peak %1 MB, %2 MB held before")
                                    .arg(peak >> 20)
                                    .arg(residentBefore >> 20)));
            // The client hung up: the stream ends.
            QTRY_COMPARE_WITH_TIMEOUT(endlessServer.openConnections(), 0, 10000);
        }
    }

    void answerFramingIsReadOrRefused_data() {
        QTest::addColumn<QByteArray>("answer");
        // Empty when the sign-in opens the session.
        QTest::addColumn<QString>("failure");
        // Compact text is fixed here once, because the length header and the chunk sizes below are
        // computed from these exact bytes.
        const QByteArray session = QJsonDocument(FakeAuthService::session(testServiceUser()))
                                       .toJson(QJsonDocument::Compact);
        const QByteArray length = "Content-Length: " + QByteArray::number(session.size());
        const QString unreadable =
            QStringLiteral("the account service sent an unreadable answer (%1)");
        const QString tooLarge =
            QStringLiteral("the account service sent an answer that is too large");

        // The first chunk announces 20 bytes as "14" in hexadecimal, the second the remainder. The
        // client must ignore ";part=1" and the X-Checksum line, neither of which belongs to the
        // JSON.
        QTest::newRow("chunks with extensions and a trailer")
            << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                   QByteArray::number(20, 16) + ";part=1\r\n" + session.left(20) + "\r\n" +
                   QByteArray::number(session.size() - 20, 16) + "\r\n" + session.mid(20) +
                   "\r\n0\r\nX-Checksum: none\r\n\r\n"
            << QString();
        // Without a length or chunks, the closing of the connection marks the end of the body, so
        // here it must not be taken for an answer cut short.
        QTest::newRow("body up to the end of the connection")
            << "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + session << QString();
        // A 100 answer has no body and is followed by the real one, so the client must read a
        // second head instead of stopping at the first.
        QTest::newRow("interim answer first")
            << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n" + length + "\r\n\r\n" + session
            << QString();
        // With no byte received the service counts as unreachable. Once part of an answer has
        // come, as in the next two rows, the same closing is reported as an unreadable answer.
        QTest::newRow("connection closed before any answer")
            << QByteArray()
            << "the account service could not be reached (The remote host closed the connection)";
        QTest::newRow("head cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le")
                                        << unreadable.arg("an answer that ended early");
        // The head promises the full length but only 10 bytes follow, so the early end can be told
        // from a complete body.
        QTest::newRow("body cut short")
            << "HTTP/1.1 200 OK\r\n" + length + "\r\n\r\n" + session.left(10)
            << unreadable.arg("an answer that ended early");
        // The status holds the letter O twice where digits belong.
        QTest::newRow("status line that is not HTTP")
            << QByteArray("HTTP/1.1 2OO OK\r\n\r\n")
            << unreadable.arg("a status line that is not HTTP/1.x");
        QTest::newRow("chunk size that is not hexadecimal")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n")
            << unreadable.arg("a chunk size that is not hexadecimal");
        // The size is 2^64 + 5. Arithmetic that wraps at 64 bits would take it for 5, which is
        // exactly the length of "{}" with three spaces, and would accept the chunk.
        QTest::newRow("chunk size past 64 bits")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "10000000000000005\r\n{}   \r\n0\r\n\r\n")
            << tooLarge;
        // One megabyte of header without the closing blank line: the size limit has to cover the
        // head as well as the body.
        QTest::newRow("head that never ends")
            << "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(1024 * 1024, 'p') << tooLarge;
    }
    void answerFramingIsReadOrRefused() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, failure);
        MisbehavingHttpServer server(answer);
        AuthClient client(testClientSettings(server.url()), std::make_shared<MemorySessionStore>());

        std::optional<QString> failed;
        try {
            syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
        } catch (const AppException& e) {
            failed = e.message();
        }

        // An empty string stands for success on both sides, so this one comparison catches an
        // unexpected failure, an unexpected success and a wrong message.
        QCOMPARE(failed.value_or(QString()), failure);
        QCOMPARE(client.currentSession().has_value(), failure.isEmpty());
    }

    void unreachableServiceFailsClearly() {
        // A port that was free a moment ago: nothing listens there.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        AuthClient client(testClientSettings(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port))),
                          std::make_shared<MemorySessionStore>());

        try {
            syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
            QFAIL("the sign-in should have failed");
        } catch (const AppException& e) {
            // The part in brackets is the reason given by the connection, here a refusal, which
            // keeps this case apart from a connection closed before it answered.
            QCOMPARE(e.message(), u"the account service could not be reached (Connection refused)");
        }
    }

    void httpsReachesOnlyAVerifiedService_data() {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("reached");
        QTest::newRow("certificate of no known authority") << false << "localhost" << false;
        QTest::newRow("trusted certificate for another name") << true << "127.0.0.1" << false;
        QTest::newRow("trusted certificate for the name") << true << "localhost" << true;
    }
    void httpsReachesOnlyAVerifiedService() {
        QFETCH(bool, trusted);
        QFETCH(QString, host);
        QFETCH(bool, reached);
        FakeAuthService service(FakeAuthService::Transport::tls);
        service.answer("recover", 200, QJsonObject{});
        // Declared before the client, so the certificate is in place when the client connects, and
        // the client is destroyed before the old configuration returns.
        const TrustedTestAuthority authority(trusted);
        QUrl url = service.url();
        // Only the host changes and the port stays, so both names lead to the same server and
        // differ just in what the certificate is checked against.
        url.setHost(host);
        AuthClient client(testClientSettings(url), std::make_shared<MemorySessionStore>());

        try {
            syncAwait(client.resetPasswordForEmail("ada@example.com"));
            QVERIFY(reached);
        } catch (const AppException& e) {
            QVERIFY2(!reached, qPrintable(e.message()));
            QVERIFY2(e.message().startsWith("the account service could not be reached ("),
                     qPrintable(e.message()));
        }
        // Nothing, the address included, goes to a service that could not show who it is.
        QCOMPARE(service.requestsTo("recover").size(), reached ? 1 : 0);
    }

    void headerThatWouldSplitTheRequestIsNotSent() {
        FakeAuthService service;
        // A token that would end the Authorization field and add one of its own.
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser(), "a1\r\nX-Injected: yes"));
        service.answer("user", 200, testServiceUser());
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());
        // The sign-in succeeds, as the line break is harmless inside JSON text. It matters only
        // when getUser() places the token in a header line, and there the request must stop.
        syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));

        try {
            syncAwait(client.getUser());
            QFAIL("the request should not have been sent");
        } catch (const AppException& e) {
            QCOMPARE(e.message(), u"the account client could not send its request (the request "
                                  u"header Authorization cannot be sent as it is)");
        }
        QVERIFY(service.requestsTo("user").isEmpty());
    }

    void clientClosedWhileARequestWaitsEndsIt() {
        MisbehavingHttpServer server(MisbehavingHttpServer::Body::silent);
        auto settings = testClientSettings(server.url());
        // Short, so that a request left behind would meet its deadline within the test run.
        settings.requestTimeout = 300ms;
        // Allocated by hand because the test must destroy it at a chosen moment, while the
        // coroutine below is suspended in its request.
        auto* client = new AuthClient(settings, std::make_shared<MemorySessionStore>());
        std::optional<QString> failure;
        // The closure needs a name: the coroutine reaches its captures through it, so a temporary
        // one would be gone by the time the coroutine resumes. The address and password are locals
        // of the coroutine and live as long as its frame.
        auto signingIn = [&]() -> QCoro::Task<> {
            const QString email = QStringLiteral("ada@example.com");
            const QString password = QStringLiteral("s3cret");
            auto request = client->signInWithPassword(email, password);
            try {
                co_await request;
                // A success stores an empty string, so having a value means "finished" and the
                // later comparison shows how it ended.
                failure = QString();
            } catch (const AppException& e) {
                failure = e.message();
            }
        };
        auto running = signingIn();
        // Waits until the request is really on its way; deleting the client sooner would not test
        // an open connection.
        QTRY_COMPARE(server.openConnections(), 1);

        delete client;

        // Destroying the client must resume the waiting coroutine with an exception. Left
        // suspended, its caller would wait forever.
        QTRY_VERIFY(failure.has_value());
        QCOMPARE(*failure, u"the account client was closed");
        // Its deadline came and went with the request's frame: nothing fires into the client.
        QTRY_COMPARE(server.openConnections(), 0);
    }

    void serviceMessageIsShortenedAndCleaned_data() {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("message");
        const QString ellipsis(QChar(0x2026));
        // The bound is 300 UTF-16 units including the ellipsis: 299 letters and one sign.
        QTest::newRow("1 MB message")
            << QJsonObject{{"msg", QString(1024 * 1024, u'a')}} << QString(299, u'a') + ellipsis;
        // White space at the end goes before the length is measured, so 300 letters and a line
        // break lose nothing and get no ellipsis.
        QTest::newRow("exactly the longest, then white space")
            << QJsonObject{{"msg", QString(300, u'b') + "\r\n"}} << QString(300, u'b');
        // Markup stays as plain text, since only control characters are removed. The run of CR, LF
        // and tab between two words becomes a single space, which keeps the words apart.
        QTest::newRow("markup and control characters")
            << QJsonObject{{"msg",
                            "<b>Invalid</b>\a login\r\n\tcredentials\x01 <a href=\"x\">here</a>"}}
            << R"(<b>Invalid</b> login credentials <a href="x">here</a>)";
        // These invisible marks can make text display in another order than it is stored, so they
        // are dropped while the letters keep their stored order.
        QTest::newRow("bidirectional overrides and isolates")
            << QJsonObject{{"msg", QString::fromUtf16(u"Invalid \u202Egnp.exe\u202C "
                                                      u"\u2067login\u2069")}}
            << "Invalid gnp.exe login";
        // The emoji takes two UTF-16 units, numbers 299 and 300. Cutting after 299 would keep half
        // of the pair, so the cut moves back to 298 and the result is 299 units long with the
        // ellipsis.
        QTest::newRow("cut never splits a character")
            << QJsonObject{{"msg", QString(298, u'c') + QString::fromUtf16(u"\U0001F44D") +
                                       QString(10, u'c')}}
            << QString(298, u'c') + ellipsis;
        // The field is present, but nothing remains after cleaning, so the choice of field must be
        // made on the cleaned text.
        QTest::newRow("nothing left to show falls back to the next field")
            << QJsonObject{{"msg", "\x01\u202E "}, {"error_description", "Invalid login"}}
            << "Invalid login";
    }
    void serviceMessageIsShortenedAndCleaned() {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, message);
        FakeAuthService service;
        service.answer("token?grant_type=password", 400, answer);
        auto settings = testClientSettings(service.url());
        // The message's own bound is under test here, not the size limit of the answer.
        settings.maximumAnswerSize = 4 * 1024 * 1024;
        AuthClient client(settings, std::make_shared<MemorySessionStore>());

        try {
            syncAwait(client.signInWithPassword("ada@example.com", "wrong"));
            QFAIL("the sign-in should have failed");
        } catch (const AuthApiException& e) {
            QCOMPARE(e.message(), message);
        }
    }

    void unusableLifetimeIsRefused_data() {
        QTest::addColumn<QJsonValue>("expiresIn");
        QTest::addColumn<QJsonValue>("expiresAt");
        // Taken once, when the table is built. The rows that depend on it run slightly later,
        // which only brings their expiry closer.
        const double now = double(QDateTime::currentSecsSinceEpoch());
        const QJsonValue none(QJsonValue::Undefined);
        // The valid expires_at must not rescue this row: a relative lifetime that is present
        // decides, even when it is unusable.
        QTest::newRow("expires_in 0") << QJsonValue(0) << QJsonValue(now + 3600);
        QTest::newRow("expires_in negative") << QJsonValue(-3600) << none;
        QTest::newRow("expires_in 1e-9") << QJsonValue(1e-9) << none;
        QTest::newRow("expires_in 0.0001") << QJsonValue(0.0001) << none;
        // Just under one second, the shortest life accepted; the test with tokens living 1 s
        // covers the other side of the bound.
        QTest::newRow("expires_in 0.999") << QJsonValue(0.999) << none;
        QTest::newRow("expires_in 1e308") << QJsonValue(1e308) << none;
        // 3650 × 86400 is 315,360,000 s. It would fit an integer easily, so overflow is not the
        // reason: a lifetime this long is refused as such.
        QTest::newRow("expires_in ten years") << QJsonValue(3650.0 * 86400) << none;
        QTest::newRow("expires_in as text") << QJsonValue("3600") << none;
        QTest::newRow("expires_at as text") << none << QJsonValue("tomorrow");
        QTest::newRow("expires_at 1e308") << none << QJsonValue(1e308);
        QTest::newRow("expires_at past") << none << QJsonValue(now - 60);
        QTest::newRow("expires_at within the second") << none << QJsonValue(now + 0.5);
    }
    void unusableLifetimeIsRefused() {
        QFETCH(QJsonValue, expiresIn);
        QFETCH(QJsonValue, expiresAt);
        QJsonObject answer = FakeAuthService::session(testServiceUser());
        // The prepared session has its own lifetime, which must go first; otherwise the rows that
        // give only expires_at would be judged by it.
        answer.remove("expires_in");
        if (!expiresIn.isUndefined()) {
            answer.insert("expires_in", expiresIn);
        }
        if (!expiresAt.isUndefined()) {
            answer.insert("expires_at", expiresAt);
        }
        FakeAuthService service;
        service.answer("token?grant_type=password", 200, answer);
        auto store = std::make_shared<MemorySessionStore>();
        AuthClient client(testClientSettings(service.url()), store);

        try {
            syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
            QFAIL("the sign-in should have failed");
        } catch (const AppException& e) {
            QCOMPARE(e.message(), u"the account service sent an incomplete session");
        }
        QVERIFY(!client.currentSession());
        // The count of saves shows that the session was refused before it was stored, not stored
        // and then removed.
        QCOMPARE(store->saves, 0);
    }

    void absoluteExpiryIsUsedWithoutARelativeOne() {
        const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(1800);
        QJsonObject answer = FakeAuthService::session(testServiceUser());
        answer.remove("expires_in");
        answer.insert("expires_at", double(expiry.toSecsSinceEpoch()));
        FakeAuthService service;
        service.answer("token?grant_type=password", 200, answer);
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());

        syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));

        // expires_at counts whole seconds, so up to a second is lost in the conversion; a
        // tolerance of 2 s allows for that.
        QVERIFY(qAbs(client.currentSession()->expiresAt.secsTo(expiry)) <= 2);
    }

    // The shortest session the client keeps lives a second, far less than the default margin.
    void tokensThatExpireAtOnceAreRenewedAtAMeasuredPace() {
        FakeAuthService service;
        answerTokensLiving(service, 1);
        auto settings = testClientSettings(service.url());
        // Longer than the 500 ms that is half of the token's life, so from the second renewal on
        // this delay sets the pace.
        settings.minimumRefreshDelay = 1200ms;
        AuthClient client(settings, std::make_shared<MemorySessionStore>());

        QElapsedTimer elapsed;
        elapsed.start();
        syncAwait(client.signInWithPassword("ada@example.com", "s3cret"));
        const auto renewals = [&] {
            return service.requestsTo("token?grant_type=refresh_token").size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(renewals() >= 3, 20000);

        // The first renewal comes at half the token's life; each later one waits out the
        // minimum delay, longer than that half.
        QVERIFY2(
            renewals() <= elapsed.elapsed() / 1200 + 1,
            qPrintable(
                QStringLiteral("%1 renewals in %2 ms").arg(renewals()).arg(elapsed.elapsed())));
        QCOMPARE(client.currentSession()->accessToken, u"a2");
        // A renewal still waiting when the client goes would never be answered.
        QTRY_VERIFY(!client.isRefreshing());
    }

    void redirectsAreNotFollowed() {
        FakeAuthService elsewhere;
        elsewhere.answer("token?grant_type=password", 200,
                         FakeAuthService::session(testServiceUser()));
        FakeAuthService service;
        // Status 307 asks for the same method and body at the new address, so a client that
        // followed it would hand the password to the other server. That server is ready with a
        // valid session, so following would succeed and be noticed.
        service.answer("token?grant_type=password", 307, QByteArray(),
                       {{"Location", elsewhere.url().toString().toUtf8() +
                                         "/auth/v1/token?grant_type=password"}});
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());

        QVERIFY_THROWS_EXCEPTION(AppException,
                                 syncAwait(client.signInWithPassword("ada@example.com", "s")));
        // The exception alone would not prove it: this shows that the other server was not
        // contacted.
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void setUpNeedsUsableSettings_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("usable");
        QTest::newRow("nothing configured") << ""
                                            << "" << false;
        QTest::newRow("no key") << "https://project.example.com"
                                << "" << false;
        QTest::newRow("no address") << ""
                                    << "anon-key" << false;
        // Refused because the password and tokens would cross the network unencrypted; the
        // loopback row below is accepted with the same scheme as it stays on the machine.
        QTest::newRow("plain HTTP across a network") << "http://project.example.com"
                                                     << "k" << false;
        QTest::newRow("not HTTP") << "ftp://project.example.com"
                                  << "k" << false;
        QTest::newRow("HTTPS") << "https://project.example.com"
                               << "k" << true;
        QTest::newRow("HTTP on loopback") << "http://127.0.0.1:8000"
                                          << "k" << true;
    }
    void setUpNeedsUsableSettings() {
        QFETCH(QString, url);
        QFETCH(QString, key);
        QFETCH(bool, usable);
        AuthClientSettings settings;
        settings.projectUrl = QUrl(url);
        settings.anonKey = key;
        QObject owner;

        AuthClient* client = syncAwait(
            initializeAuthClient(settings, std::make_shared<MemorySessionStore>(), &owner));

        // Unusable settings give a null pointer rather than an exception, so callers must check
        // the result. instance() has to agree with it in both cases.
        QCOMPARE(client != nullptr, usable);
        QCOMPARE(AuthClient::instance(), client);
        // Deleting a null pointer does nothing, so the rows without a client take the same path.
        // The client must clear instance() on its way out, or the next row would find a dangling
        // pointer there.
        delete client;
        QCOMPARE(AuthClient::instance(), nullptr);
    }

private:
    /// The sign-in opens a session with token "a1", every renewal one with "a2", each living
    /// `seconds`.
    static void answerTokensLiving(FakeAuthService& service, double seconds) {
        // Builds the refresh token from the access token, "refresh-a1" for "a1". The renewal
        // answer is served again for every request, so any number of renewals ends with "a2".
        const auto session = [seconds](const QString& access) {
            return FakeAuthService::session(testServiceUser(), access, "refresh-" + access,
                                            seconds);
        };
        service.answer("token?grant_type=password", 200, session("a1"));
        service.answer("token?grant_type=refresh_token", 200, session("a2"));
    }

    static AuthSession expiredSession() {
        // Expired by a full minute, so no clock rounding can make it look valid. The names ending
        // in "old" let a test tell the restored tokens from the renewed ones.
        return AuthSession{.accessToken = "access-old",
                           .refreshToken = "refresh-old",
                           .expiresAt = QDateTime::currentDateTimeUtc().addSecs(-60),
                           .user = testServiceUser()};
    }
};

QTEST_GUILESS_MAIN(TestAuthClient)
#include "tst_auth_client.moc"
