#include "core/errors/app_exceptions.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/offline_auth_repository.h"
#include "data/services/auth_client.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/auth_notifier.h"
#include "support/app/app_workspace.h"
#include "support/fake_auth_service.h"
#include "support/sync_await.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Has to match what the client makes of testServiceUser(), because the tests compare whole users
// against it.
const AppUser adaUser{.id = "user-1", .email = "ada@example.com", .displayName = "Ada"};

// Carries no error message, so comparing with it also proves that no earlier message was left
// behind.
AuthState authenticated(const AppUser& user) {
    return AuthState{.status = AuthStatus::authenticated, .user = user};
}
// Carries no user, so comparing with it also proves that the failure dropped whoever was signed
// in.
AuthState failed(const QString& message) {
    return AuthState{.status = AuthStatus::unauthenticated, .errorMessage = message};
}

/// The hosted account state over the stand-in service.
struct HostedAccount {
    // Records each state the notifier announces from here on. The value it was constructed with
    // isn't in the list, so the first entry is the first change made by an operation.
    explicit HostedAccount(const QUrl& url)
        : client(testClientSettings(url), store)
        , notifier(std::make_shared<AuthRepositoryImpl>(client)) {
        QObject::connect(&notifier, &StateNotifierBase::changed, &notifier,
                         [this] { states.append(notifier.state()); });
    }
    explicit HostedAccount(FakeAuthService& service)
        : HostedAccount(service.url()) {}

    // The order of these members matters: the client is built from the store and the notifier from
    // the client, and members are initialised in the order of their declaration.
    std::shared_ptr<MemorySessionStore> store = std::make_shared<MemorySessionStore>();
    AuthClient client;
    AuthNotifier notifier;
    QList<AuthState> states;
};

/// Fails every operation with a failure that is not an account failure.
class BrokenRepository final : public AuthRepository {
public:
    // No user and no events, so a state seen in the tests can only come from the failing
    // operations themselves.
    std::optional<AppUser> currentUser() const override { return std::nullopt; }
    void listenAuthStateChanges(QObject*, AuthStateHandler) override {}
    QCoro::Task<AppUser> signIn(QString, QString) override {
        // The unreachable co_return below makes this function a coroutine. The exception is
        // therefore kept in the task and rethrown when it is awaited, as with a real repository,
        // and not thrown at the call.
        throw std::runtime_error("disk full");
        co_return AppUser{};
    }
    QCoro::Task<AppUser> signUp(std::optional<QString>, QString, QString) override {
        throw std::runtime_error("disk full");
        co_return AppUser{};
    }
    QCoro::Task<> resetPassword(QString) override {
        throw std::runtime_error("disk full");
        co_return;
    }
    QCoro::Task<> signOut() override { co_return; }
};

} // namespace

class TestAuthNotifier : public QObject {
    Q_OBJECT

private slots:
    void signInGoesThroughLoadingToAuthenticated() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        HostedAccount account(service);
        QCOMPARE(account.notifier.state(), AuthState::signedOut());

        syncAwait(account.notifier.signIn("ada@example.com", "s3cret"));

        // The loading state is gone by the time the call has been awaited, so it can only be seen
        // in the recorded list.
        QCOMPARE(account.states.first().status, AuthStatus::loading);
        QCOMPARE(account.notifier.state(), authenticated(adaUser));
    }

    void wrongPasswordLeavesTheServicesMessage() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 400,
                       QJsonObject{{"code", 400},
                                   {"error_code", "invalid_credentials"},
                                   {"msg", "Invalid login credentials"}});
        HostedAccount account(service);

        syncAwait(account.notifier.signIn("ada@example.com", "wrong"));
        QCOMPARE(account.notifier.state(), failed("Invalid login credentials"));

        // Clearing the error turns the failed state back into the plain signed-out value, with no
        // trace of the message.
        account.notifier.clearError();
        QCOMPARE(account.notifier.state(), AuthState::signedOut());
        account.states.clear();
        syncAwait(account.notifier.signIn("ada@example.com", "wrong"));
        // Compared as a whole, so a second attempt must start without a user and without the
        // message of the first.
        QCOMPARE(account.states.first(), AuthState{.status = AuthStatus::loading});
    }

    void failedSignInDropsTheUserSignedInBefore() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        HostedAccount account(service);
        syncAwait(account.notifier.signIn("ada@example.com", "s3cret"));
        // Drops the states of the successful sign-in, so that the first entry below belongs to the
        // failing one.
        account.states.clear();
        service.answer("token?grant_type=password", 400, QJsonObject{{"msg", "Nope"}});

        syncAwait(account.notifier.signIn("ada@example.com", "wrong"));

        // The loading copy keeps the user; the failure does not.
        QCOMPARE(account.states.first().user, std::optional(adaUser));
        QCOMPARE(account.notifier.state(), failed("Nope"));
    }

    // A successful answer alone doesn't sign anybody in. With a session the user is authenticated;
    // a bare user object, or one beside a null session, leaves the account signed out with the
    // request to confirm the address.
    void signUpIsAuthenticatedOnlyWithASession_data() {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<AuthState>("expected");
        QTest::newRow("address confirmed at once")
            << FakeAuthService::session(testServiceUser()) << authenticated(adaUser);
        QTest::newRow("address awaits confirmation")
            << testServiceUser() << failed(AuthNotifier::confirmAddressMessage());
        QTest::newRow("user with a null session")
            << QJsonObject{{"user", testServiceUser()}, {"session", QJsonValue::Null}}
            << failed(AuthNotifier::confirmAddressMessage());
    }
    void signUpIsAuthenticatedOnlyWithASession() {
        QFETCH(QJsonObject, answer);
        QFETCH(AuthState, expected);
        FakeAuthService service;
        service.answer("signup", 200, answer);
        HostedAccount account(service);

        syncAwait(account.notifier.signUp(QStringLiteral("Ada"), "ada@example.com", "s3cret"));

        QCOMPARE(account.states.first().status, AuthStatus::loading);
        QCOMPARE(account.notifier.state(), expected);
        // The display name travels in the data object of the request, and nothing else may be in
        // there.
        QCOMPARE(service.requestsTo("signup").value(0).json().value("data").toObject(),
                 (QJsonObject{{"display_name", "Ada"}}));
    }

    // The reset runs from a failed sign-in, so that an unwanted change would show: success leaves
    // even the old message Bad password in place, and a refusal replaces only the message.
    void passwordResetNeverChangesTheStatus() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 400, QJsonObject{{"msg", "Bad password"}});
        service.answer("recover", 200, QJsonObject{});
        HostedAccount account(service);
        syncAwait(account.notifier.signIn("ada@example.com", "wrong"));

        syncAwait(account.notifier.resetPassword("ada@example.com"));
        QCOMPARE(account.notifier.state(), failed("Bad password"));
        // The state looks the same as before the call, so the request count is what proves that
        // the reset was really sent.
        QCOMPARE(service.requestsTo("recover").size(), 1);

        service.answer("recover", 429, QJsonObject{{"msg", "Rate limit exceeded"}});
        syncAwait(account.notifier.resetPassword("ada@example.com"));
        QCOMPARE(account.notifier.state(), failed("Rate limit exceeded"));
    }

    // Signing out ends the session here whatever the service replies: a 500 still leaves no user
    // and no kept session, and differs from a 204 only by its message.
    void signOut_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<AuthState>("expected");
        QTest::newRow("revoked") << 204 << AuthState::signedOut();
        // The session already ended here (its event wrote the signed-out value); the failure
        // only adds its message.
        QTest::newRow("service failure") << 500 << failed("Logout failed");
    }
    void signOut() {
        QFETCH(int, status);
        QFETCH(AuthState, expected);
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        service.answer("logout", status, QJsonObject{{"msg", "Logout failed"}});
        HostedAccount account(service);
        syncAwait(account.notifier.signIn("ada@example.com", "s3cret"));

        syncAwait(account.notifier.signOut());

        QCOMPARE(account.notifier.state(), expected);
        // Were the session still kept after a refused sign-out, the next start could restore the
        // user who had just left.
        QVERIFY(!account.store->kept);
    }

    void serviceEventsWriteTheState() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser(), "access-1", "refresh-1", 2));
        service.answer("token?grant_type=refresh_token", 400,
                       QJsonObject{{"msg", "Invalid Refresh Token"}});
        // Built by hand instead of with HostedAccount, because the refresh margin must be set
        // before the client is constructed. The renewal then comes by itself while the last check
        // waits; no operation on the notifier triggers it.
        auto settings = testClientSettings(service.url());
        settings.refreshMargin = 1500ms;
        auto store = std::make_shared<MemorySessionStore>();
        AuthClient client(settings, store);
        AuthNotifier notifier(std::make_shared<AuthRepositoryImpl>(client));
        syncAwait(notifier.signIn("ada@example.com", "s3cret"));
        QCOMPARE(notifier.state(), authenticated(adaUser));

        // The renewal is refused: the service's session is over, and so is the account's.
        QTRY_COMPARE_WITH_TIMEOUT(notifier.state(), AuthState::signedOut(), 4000);
    }

    void silentServiceFailsInBoundedTime() {
        // Listens but never replies, so the connection can be made and only the request timeout
        // can end the wait.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        auto settings = testClientSettings(
            QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
        settings.requestTimeout = 300ms;
        AuthClient client(settings, std::make_shared<MemorySessionStore>());
        AuthNotifier notifier(std::make_shared<AuthRepositoryImpl>(client));

        QElapsedTimer elapsed;
        elapsed.start();
        syncAwait(notifier.signIn("ada@example.com", "s3cret"));

        // Far above the 300 ms timeout, to leave room for a slow machine while still catching a
        // call that hangs.
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(notifier.state(),
                 failed("Sign in failed: the account service did not answer in time"));
    }

    void malformedAnswerIsAClearFailure() {
        FakeAuthService service;
        // The JSON breaks off after the first key although the status is 200, so success must not
        // be judged by the status alone.
        service.answer("token?grant_type=password", 200, QByteArray(R"({"access_token":)"));
        HostedAccount account(service);

        syncAwait(account.notifier.signIn("ada@example.com", "s3cret"));

        QCOMPARE(account.notifier.state(),
                 failed("Sign in failed: the account service sent an answer that is not valid "
                        "JSON"));
    }

    // The text of the exception, disk full, is not shown to the user; sign-in and sign-up put a
    // general message in its place.
    void failureThatIsNotAnAccountFailure() {
        AuthNotifier notifier(std::make_shared<BrokenRepository>());
        syncAwait(notifier.signIn("a", "b"));
        QCOMPARE(notifier.state(), failed("An unexpected error occurred"));
        syncAwait(notifier.signUp(std::nullopt, "a", "b"));
        QCOMPARE(notifier.state(), failed("An unexpected error occurred"));
        // A password reset lets it through to its caller.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, syncAwait(notifier.resetPassword("a")));
    }

    void keptSessionIsRestoredAtStart() {
        FakeAuthService service;
        auto store = std::make_shared<MemorySessionStore>();
        // The session is valid for another hour, so nothing has to be renewed at start and the
        // check for an empty request list below can hold.
        store->kept = AuthSession{.accessToken = "access-1",
                                  .refreshToken = "refresh-1",
                                  .expiresAt = QDateTime::currentDateTimeUtc().addSecs(3600),
                                  .user = testServiceUser()}
                          .toKeptText();
        // Declared before the workspace and therefore destroyed after it, so the owner passed to
        // the client outlives the container that uses it.
        QObject owner;
        QVERIFY(syncAwait(initializeAuthClient(testClientSettings(service.url()), store, &owner)));

        // Created only after the client is initialised, since the container's notifier is expected
        // to show the restored user without any operation being called.
        AppWorkspace app;

        AppContainer& container = app.container;

        QCOMPARE(container.authNotifierProvider().state(), authenticated(adaUser));
        QCOMPARE(container.currentUserIdProvider(), std::optional<QString>("user-1"));
        QVERIFY(service.requests().isEmpty());
    }

    void offlineAccount() {
        AppWorkspace app;
        AppContainer& container = app.container;
        // Without a client instance the container falls back to the offline repository, so no
        // earlier test may leave one behind.
        QVERIFY(!AuthClient::instance());
        QVERIFY(dynamic_cast<OfflineAuthRepository*>(container.authRepositoryProvider().get()));
        AuthNotifier& notifier = container.authNotifierProvider();
        const AppUser offline{.id = "offline-user",
                              .email = OfflineAuthRepository::offlineUser().email,
                              .displayName = "Offline"};
        QCOMPARE(notifier.state(), authenticated(offline));
        QCOMPARE(container.currentUserIdProvider(), std::optional<QString>("offline-user"));

        // Its stream delivers the same user once more.
        QSignalSpy changes(&notifier, &StateNotifierBase::changed);
        // The spy is set up before control returns to the event loop, so the delivery can't be
        // missed. The state is equal to the one before, yet the change is announced; the short
        // second wait shows that no further one follows.
        QVERIFY(changes.wait(1000));
        QCOMPARE(notifier.state(), authenticated(offline));
        QVERIFY(!changes.wait(100));

        // Nothing checks credentials here, so nothing pretends that an account operation did;
        // the refusal reads in the interface's language.
        const auto* offlineStore =
            static_cast<const OfflineAuthRepository*>(container.authRepositoryProvider().get());
        QCOMPARE(offlineStore->unavailableMessage(),
                 AppLocalizations::of("fr").accountUnavailable());
        // The message follows the language in force when the operation fails: French before any
        // change, then Italian, then English.
        container.languageNotifierProvider().setCode("it");
        syncAwait(notifier.signIn("anyone@example.com", "anything"));
        QCOMPARE(notifier.state(), failed(AppLocalizations::of("it").accountUnavailable()));
        container.languageNotifierProvider().setCode("en");
        const AuthState unavailable = failed(
            "The account service is not available in this installation. Continue as a guest to "
            "work on this computer.");
        syncAwait(notifier.signIn("anyone@example.com", "anything"));
        QCOMPARE(notifier.state(), unavailable);
        syncAwait(notifier.signUp(QStringLiteral("Ada"), "anyone@example.com", "anything"));
        QCOMPARE(notifier.state(), unavailable);
        // Removes the message left by the sign-up, so that the next check can pass only if the
        // reset reports the refusal itself.
        notifier.clearError();
        syncAwait(notifier.resetPassword("anyone@example.com"));
        QCOMPARE(notifier.state(), unavailable);

        // Unlike the other operations, signing out works offline; the user id disappears along
        // with the user.
        syncAwait(notifier.signOut());
        QCOMPARE(notifier.state(), AuthState::signedOut());
        QCOMPARE(container.currentUserIdProvider(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAuthNotifier)
#include "tst_auth_notifier.moc"
