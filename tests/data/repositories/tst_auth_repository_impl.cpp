/*
 * Runs the account repository through a real AuthClient against a fake HTTP service and checks
 * what a caller gets back: the mapped user, failures as one exception type with an exact text, and
 * state changes handed to a listener. Answers are registered per endpoint before the call that
 * needs them, and syncAwait turns the coroutine calls into blocking ones. The tests build their
 * own client and repository over a session store in memory, so no signed-in state passes from one
 * to the next.
 */
#include "core/errors/app_exceptions.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/services/auth_client.h"
#include "support/fake_auth_service.h"
#include "support/sync_await.h"

#include <QtTest>

#include <functional>

using namespace std::chrono_literals;

namespace {

using Operation = std::function<QCoro::Task<>(AuthRepository&)>;

const QString email = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("pw");
const std::optional<QString> name = QStringLiteral("Ada");

// The lambda captures nothing on purpose: a coroutine frame keeps its parameters but not the
// closure's captures, so the texts live at namespace scope. The repository is held by reference
// and must outlive the task. The returned user is dropped, which gives all operations one
// signature for the data table.
Operation signIn() {
    return [](AuthRepository& r) -> QCoro::Task<> { co_await r.signIn(email, password); };
}
Operation signUp() {
    return [](AuthRepository& r) -> QCoro::Task<> { co_await r.signUp(name, email, password); };
}
Operation resetPassword() {
    return [](AuthRepository& r) -> QCoro::Task<> { co_await r.resetPassword(email); };
}
Operation signOut() {
    return [](AuthRepository& r) -> QCoro::Task<> { co_await r.signOut(); };
}

} // namespace

// Lets QtTest carry an Operation through a data column. The macro specialises a Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Operation)

class TestAuthRepositoryImpl : public QObject {
    Q_OBJECT

private slots:
    // The last two columns are the expected mapping: a missing address becomes an empty text,
    // while a missing or unusable display name becomes an absent value.
    void serviceUserIsMapped_data() {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QString>("email");
        QTest::addColumn<std::optional<QString>>("displayName");
        QTest::newRow("address and name")
            << FakeAuthService::user("u1", "ada@example.com", {{"display_name", "Ada"}})
            << "ada@example.com" << std::optional<QString>("Ada");
        QTest::newRow("no address") << FakeAuthService::user("u1", "", {{"display_name", "Ada"}})
                                    << "" << std::optional<QString>("Ada");
        // Built by hand so that the object holds no metadata key at all.
        QTest::newRow("no metadata") << QJsonObject{{"id", "u1"}, {"email", "ada@example.com"}}
                                     << "ada@example.com" << std::optional<QString>();
        // 42 is a JSON number and must give no name, not the text "42".
        QTest::newRow("name that is not a text")
            << FakeAuthService::user("u1", "ada@example.com", {{"display_name", 42}})
            << "ada@example.com" << std::optional<QString>();
    }
    void serviceUserIsMapped() {
        QFETCH(QJsonObject, user);
        QFETCH(QString, email);
        QFETCH(std::optional<QString>, displayName);
        // Service, client and repository are destroyed in reverse order of declaration, so none
        // outlives the one it was built on.
        FakeAuthService service;
        service.answer("token?grant_type=password", 200, FakeAuthService::session(user));
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());
        AuthRepositoryImpl repository(client);
        // With an empty session store there is no user until the sign-in below.
        QVERIFY(!repository.currentUser());

        const AppUser signedIn = syncAwait(repository.signIn("ada@example.com", "pw"));

        const AppUser expected{.id = "u1", .email = email, .displayName = displayName};
        QCOMPARE(signedIn, expected);
        // The user returned by the call and the one remembered afterwards must agree.
        QCOMPARE(repository.currentUser(), std::optional(expected));
    }

    // Expected texts come in two shapes. A text sent by the service is shown unchanged, as in
    // "User already registered"; when the service gives none, the message starts with the
    // operation that failed, as in "Sign up failed: no user returned".
    void everyFailureIsAnAccountFailureWithTheTextToShow_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QString passwordGrant = "token?grant_type=password";
        QTest::newRow("wrong password")
            << signIn() << passwordGrant << 400
            << QByteArray(R"({"msg":"Invalid login credentials"})") << "Invalid login credentials";
        // Status 200 alone does not make a sign-in succeed: an answer without a user is still a
        // failure.
        QTest::newRow("sign-in without user")
            << signIn() << passwordGrant << 200 << QByteArray("{}")
            << "Sign in failed: no user returned";
        QTest::newRow("sign-in with malformed answer")
            << signIn() << passwordGrant << 200 << QByteArray("{oops")
            << "Sign in failed: the account service sent an answer that is not valid JSON";
        QTest::newRow("address taken")
            << signUp() << "signup" << 422 << QByteArray(R"({"msg":"User already registered"})")
            << "User already registered";
        QTest::newRow("sign-up without user") << signUp() << "signup" << 200 << QByteArray("{}")
                                              << "Sign up failed: no user returned";
        // The HTML body holds no text to show, so the message names the HTTP status instead.
        QTest::newRow("recovery behind a failing gateway")
            << resetPassword() << "recover" << 502 << QByteArray("<html></html>")
            << "Password reset failed: the account service answered with HTTP status 502";
        QTest::newRow("recovery refused")
            << resetPassword() << "recover" << 429 << QByteArray(R"({"msg":"Rate limit exceeded"})")
            << "Rate limit exceeded";
        // This answer has its text under "message", the others under "msg"; both keys must be
        // read.
        QTest::newRow("sign-out refused")
            << signOut() << "logout" << 500 << QByteArray(R"({"message":"Database error"})")
            << "Database error";
    }
    void everyFailureIsAnAccountFailureWithTheTextToShow() {
        QFETCH(Operation, operation);
        QFETCH(QString, endpoint);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        FakeAuthService service;
        // A session first, so that a sign-out has something to revoke.
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(FakeAuthService::user("u1", "ada@example.com")));
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());
        AuthRepositoryImpl repository(client);
        syncAwait(repository.signIn("ada@example.com", "pw"));
        // Set after the first sign-in: for the sign-in rows it takes the place of the good answer
        // on the same endpoint, which would otherwise be used again.
        service.answer(endpoint, status, body);

        try {
            syncAwait(operation(repository));
            QFAIL("the operation should have failed");
        } catch (const AppAuthException& e) {
            QCOMPARE(e.message(), message);
        }
    }

    void unreachableServiceIsPrefixed() {
        AuthClient client(testClientSettings(QUrl("http://127.0.0.1:9")),
                          std::make_shared<MemorySessionStore>());
        AuthRepositoryImpl repository(client);
        try {
            syncAwait(repository.signIn("ada@example.com", "pw"));
            QFAIL("the sign-in should have failed");
        } catch (const AppAuthException& e) {
            // Just the start is compared, which leaves the rest of the text free to differ between
            // systems.
            QVERIFY2(e.message().startsWith("Sign in failed: the account service could not be "
                                            "reached"),
                     qPrintable(e.message()));
        }
    }

    void stateChangesCarryTheSessionsUserUntilTheListenerIsGone() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(FakeAuthService::user("u1", "ada@example.com")));
        service.answer("logout", 204, QByteArray());
        AuthClient client(testClientSettings(service.url()),
                          std::make_shared<MemorySessionStore>());
        AuthRepositoryImpl repository(client);
        QList<std::optional<AppUser>> seen;
        auto listener = std::make_unique<QObject>();
        // The listener object bounds the subscription: once it is destroyed, the callback must no
        // longer run.
        repository.listenAuthStateChanges(
            listener.get(), [&seen](const std::optional<AppUser>& user) { seen.append(user); });

        syncAwait(repository.signIn("ada@example.com", "pw"));
        syncAwait(repository.signOut());
        listener.reset();
        // Uses the same registered answer as the first sign-in, but must add nothing to the list
        // because the listener is gone.
        syncAwait(repository.signIn("ada@example.com", "pw"));

        // Checked first because a mismatch leaves the test here, before the entries are indexed.
        // The two entries are the sign-in with its user and the sign-out with none.
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0]->id, u"u1");
        QVERIFY(!seen[1]);
    }
};

// A QCoreApplication is enough here, as no window is shown. The .moc include is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAuthRepositoryImpl)
#include "tst_auth_repository_impl.moc"
