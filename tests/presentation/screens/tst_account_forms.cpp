/*
 * Tests the sign-in and sign-up form rules and the controllers that apply them, with an in-memory
 * repository in place of an account service. The table-driven checks call the rule functions
 * directly. The controller tests build an Account, and a submitted form goes from the controller
 * through the AuthNotifier to the repository, whose list of calls shows what was sent. Failures
 * travel back the other way: the repository throws, the notifier keeps the failure as state, and
 * the controller reads it out as its errorMessage. Coroutines are driven to their end with
 * syncAwait, except where a test holds a request open on purpose.
 */
#include "core/errors/app_exceptions.h"
#include "core/l10n/app_localizations.h"
#include "domain/repositories/auth_repository.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/screens/auth/account_form_rules.h"
#include "presentation/screens/auth/login_controller.h"
#include "presentation/screens/auth/sign_up_controller.h"
#include "support/sync_await.h"

#include <QtTest>
#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace {

// Expected texts are taken from this object and the controllers receive the same one through
// englishTexts, so the comparisons hold whatever the wording is.
const AppLocalizations english = AppLocalizations::of(QStringLiteral("en"));

// Gives the held sign-in something to wait on, since the qCoro wrapper needs a QObject and one of
// its signals. Because Q_OBJECT stands in a source file, the .moc include at the end of the file
// is needed for it to link.
class Release : public QObject {
    Q_OBJECT
signals:
    void released();
};

// Records what the screens send; refuses with an account failure, or with another failure,
// when told to, and holds a sign-in until released when told to.
class RecordingAuthRepository final : public AuthRepository {
public:
    struct Call {
        QString operation;
        // Empty for the operations that carry no name, and also for a sign-up whose name was left
        // blank.
        std::optional<QString> displayName;
        QString email;
        QString password;
    };

    std::optional<AppUser> currentUser() const override { return m_user; }
    // The handler is dropped, so the notifier learns of a change from this repository through the
    // results of its own calls, not through a notification.
    void listenAuthStateChanges(QObject*, AuthStateHandler) override {}
    QCoro::Task<AppUser> signIn(QString email, QString password) override {
        // Recorded before the hold and before the refusal, so a request that fails still counts as
        // sent.
        calls.append({QStringLiteral("signIn"), std::nullopt, email, password});
        if (hold) {
            // Suspends until the test emits released. The signal has to come after this wait has
            // begun, as an earlier emission is not remembered. The e-mail is a by-value parameter
            // and so lives in the coroutine's frame, still valid when the code below resumes.
            co_await qCoro(&release, &Release::released);
        }
        // The exception is kept in the task and thrown again where the caller awaits it. m_user is
        // left as it was, because it is set after this line.
        refuseIfTold();
        m_user = AppUser{.id = QStringLiteral("u1"), .email = email};
        co_return *m_user;
    }
    QCoro::Task<AppUser> signUp(std::optional<QString> displayName, QString email,
                                QString password) override {
        calls.append({QStringLiteral("signUp"), displayName, email, password});
        refuseIfTold();
        m_user = AppUser{.id = QStringLiteral("u1"), .email = email, .displayName = displayName};
        co_return *m_user;
    }
    QCoro::Task<> resetPassword(QString email) override {
        calls.append({QStringLiteral("resetPassword"), std::nullopt, email, {}});
        refuseIfTold();
        co_return;
    }
    // Neither recorded in calls nor subject to refusal or breaks.
    QCoro::Task<> signOut() override {
        m_user.reset();
        co_return;
    }

    QList<Call> calls;
    // The message of the account failure to throw. It stays in force for each later call until the
    // test resets it.
    std::optional<QString> refusal;
    // Makes requests fail with an exception that is not an AppAuthException, to tell the two kinds
    // of failure apart.
    bool breaks = false;
    bool hold = false;
    Release release;

private:
    // When both switches are set the refusal wins, as it is looked at first.
    void refuseIfTold() const {
        if (refusal) {
            throw AppAuthException(*refusal);
        }
        if (breaks) {
            throw std::runtime_error("disk full");
        }
    }

    std::optional<AppUser> m_user;
};

// The repository is declared before the notifier because members are initialised in that order and
// the notifier is built from it. A test keeps its own access to the repository, so it can change
// the switches between two requests.
struct Account {
    std::shared_ptr<RecordingAuthRepository> repository =
        std::make_shared<RecordingAuthRepository>();
    AuthNotifier notifier{repository};
};

// The controllers take a function that supplies the texts, not the texts themselves. This one
// returns the same English set on each call.
AccountFormController::Texts englishTexts() {
    return [] { return english; };
}

} // namespace

// The checks of the sign-in and sign-up forms and what each screen sends, without a window.
class TestAccountForms : public QObject {
    Q_OBJECT

private slots:
    // An empty expected error means that the field is accepted.
    void signInChecks_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("all blank") << ""
                                   << "" << english.emailRequired() << english.passwordRequired();
        // Blanks count as a missing address, not as an invalid one, so trimming comes before both
        // checks.
        QTest::newRow("e-mail of blanks") << "   "
                                          << "x" << english.emailRequired() << "";
        QTest::newRow("no at sign") << "ada.example.com"
                                    << "x" << english.invalidEmail() << "";
        QTest::newRow("blanks around an address") << "  ada@example.com "
                                                  << "x"
                                                  << ""
                                                  << "";
        // A password is not trimmed: six blanks are a password like another, while three blanks in
        // the e-mail field are nothing.
        QTest::newRow("password of blanks") << "ada@example.com"
                                            << "      "
                                            << ""
                                            << "";
    }

    void signInChecks() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        const SignInChecks checks = checkSignIn(english, email, password);
        QCOMPARE(checks.email, emailError);
        QCOMPARE(checks.password, passwordError);
        // Ties passes() to the two texts, so that a form cannot pass with an error showing or fail
        // without one.
        QCOMPARE(checks.passes(), checks.email.isEmpty() && checks.password.isEmpty());
    }

    void signUpChecks_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("confirmationError");
        const QString mail = QStringLiteral("ada@example.com");
        QTest::newRow("valid") << mail << "secret"
                               << "secret"
                               << ""
                               << ""
                               << "";
        // The empty confirmation equals the empty password, so no third error appears beside the
        // two for the missing fields.
        QTest::newRow("empty") << ""
                               << ""
                               << "" << english.emailRequired() << english.passwordRequired() << "";
        QTest::newRow("no at sign") << "ada"
                                    << "secret"
                                    << "secret" << english.invalidEmail() << ""
                                    << "";
        // This row and the next fix the limit: five characters are too short and six are enough,
        // blanks counted like other characters.
        QTest::newRow("five characters") << mail << "abcde"
                                         << "abcde"
                                         << "" << english.passwordTooShort() << "";
        QTest::newRow("six blanks") << mail << "      "
                                    << "      "
                                    << ""
                                    << ""
                                    << "";
        // The comparison is exact, so "secret" and "secret " differ.
        QTest::newRow("confirmation with a trailing blank") << mail << "secret"
                                                            << "secret "
                                                            << ""
                                                            << "" << english.passwordsDoNotMatch();
        // The checks do not stop at the first error: "abc" is too short and "abd" differs from it,
        // and both are reported.
        QTest::newRow("confirmation of a short password")
            << mail << "abc"
            << "abd"
            << "" << english.passwordTooShort() << english.passwordsDoNotMatch();
    }

    void signUpChecks() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        QFETCH(QString, confirmationError);
        const SignUpChecks checks = checkSignUp(english, email, password, confirmation);
        QCOMPARE(checks.email, emailError);
        QCOMPARE(checks.password, passwordError);
        QCOMPARE(checks.confirmation, confirmationError);
    }

    // A null or blank name becomes no name at all instead of an empty string. Otherwise the outer
    // blanks go and the inner one stays.
    void displayName() {
        QCOMPARE(displayNameFrom(QString()), std::nullopt);
        QCOMPARE(displayNameFrom(QStringLiteral("   ")), std::nullopt);
        QCOMPARE(displayNameFrom(QStringLiteral("  Ada Lovelace ")), u"Ada Lovelace"_qs);
    }

    void signInSendsTrimmedAddressAndClearsTheBanner() {
        Account account;
        LoginController login(&account.notifier, englishTexts(), nullptr);
        QSignalSpy banner(&login, &AccountFormController::accountChanged);

        // A refused form sends nothing and keeps the stored failure.
        account.repository->refusal = QStringLiteral("Invalid login credentials");
        // Signs in through the notifier, past the form, to leave a failure in the state that the
        // controller reads. The await does not throw here, since the notifier has turned the
        // exception into state.
        syncAwait(account.notifier.signIn(QStringLiteral("a@b.co"), QStringLiteral("x")));
        QCOMPARE(login.errorMessage(), u"Invalid login credentials"_qs);
        // Forgets the sign-in above, so that an empty list further down proves the refused form
        // sent nothing.
        account.repository->calls.clear();
        QCOMPARE(syncAwait(login.submit(QStringLiteral("ada"), QStringLiteral("pw"))), false);
        QCOMPARE(login.emailError(), english.invalidEmail());
        QVERIFY(account.repository->calls.isEmpty());
        QVERIFY(login.hasError());

        // A valid one clears the failure first and sends the address trimmed, the password not.
        account.repository->refusal.reset();
        QVERIFY(
            syncAwait(login.submit(QStringLiteral("  ada@example.com "), QStringLiteral(" pw "))));
        QCOMPARE(account.repository->calls.size(), 1);
        QCOMPARE(account.repository->calls[0].email, u"ada@example.com"_qs);
        QCOMPARE(account.repository->calls[0].password, u" pw "_qs);
        QVERIFY(login.emailError().isEmpty());
        QVERIFY(!login.hasError());
        QCOMPARE(account.notifier.state().status, AuthStatus::authenticated);
        QVERIFY(banner.count() > 0);
    }

    // The gate discards the sign-in screen while its request runs.
    void controllerDiscardedDuringSignIn() {
        Account account;
        account.repository->hold = true;
        // Made without a parent and on the heap, so that the test alone decides when it dies.
        auto* login = new LoginController(&account.notifier, englishTexts(), nullptr);
        // The task starts running at the call and returns at its first suspension, here the hold
        // in the repository. That is why busy() can be checked before anything is awaited.
        QCoro::Task<bool> running =
            login->submit(QStringLiteral("ada@example.com"), QStringLiteral("pw"));
        QVERIFY(login->busy());
        // The coroutine of submit is still suspended at this point. Whatever it does after
        // resuming must not touch the controller, while the notifier, owned by account, lives on
        // and takes the result.
        delete login;
        emit account.repository->release.released();
        // The answer is still true, since the form had passed and its request was sent before the
        // controller went away.
        QVERIFY(syncAwait(std::move(running)));
        QCOMPARE(account.notifier.state().status, AuthStatus::authenticated);
    }

    // An empty sentTo means that no request may go out; shown is the text the call returns, and
    // banner the failure the controller reports afterwards.
    void forgotPassword_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("breaks");
        QTest::addColumn<QString>("sentTo");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("banner");
        QTest::newRow("empty address") << "  "
                                       << "" << false << "" << english.enterEmailFirst() << "";
        QTest::newRow("sent") << " ada@example.com "
                              << "" << false << "ada@example.com" << english.passwordResetSent()
                              << "";
        // Asking for a reset checks merely that something was entered. An address that sign-in
        // would refuse for its missing at sign is sent as it stands.
        QTest::newRow("unchecked address")
            << "not an address"
            << "" << false << "not an address" << english.passwordResetSent() << "";
        QTest::newRow("refused") << "ada@example.com"
                                 << "Too many requests" << false << "ada@example.com"
                                 << ""
                                 << "Too many requests";
        // A failure other than an account failure gives neither a text nor a banner, though the
        // request was made.
        QTest::newRow("other failure") << "ada@example.com"
                                       << "" << true << "ada@example.com"
                                       << ""
                                       << "";
    }

    void forgotPassword() {
        QFETCH(QString, email);
        QFETCH(QString, refusal);
        QFETCH(bool, breaks);
        QFETCH(QString, sentTo);
        QFETCH(QString, shown);
        QFETCH(QString, banner);
        Account account;
        // The table writes "no refusal" as an empty string. Storing that string would set the
        // optional, and the repository would throw with an empty message.
        if (!refusal.isEmpty()) {
            account.repository->refusal = refusal;
        }
        account.repository->breaks = breaks;
        LoginController login(&account.notifier, englishTexts(), nullptr);
        QCOMPARE(syncAwait(login.requestPasswordReset(email)), shown);
        QCOMPARE(account.repository->calls.size(), sentTo.isEmpty() ? 0 : 1);
        if (!sentTo.isEmpty()) {
            QCOMPARE(account.repository->calls[0].operation, u"resetPassword"_qs);
            QCOMPARE(account.repository->calls[0].email, sentTo);
        }
        QCOMPARE(login.errorMessage(), banner);
    }

    void continueAsGuestClearsTheFailure() {
        Account account;
        account.repository->refusal = QStringLiteral("Invalid login credentials");
        syncAwait(account.notifier.signIn(QStringLiteral("a@b.co"), QStringLiteral("x")));
        // Created after the failure and still reports it, because the failure lives in the
        // notifier and not in the controller.
        LoginController login(&account.notifier, englishTexts(), nullptr);
        QVERIFY(login.hasError());
        login.continueAsGuest();
        QVERIFY(!login.hasError());
        QCOMPARE(account.notifier.state().status, AuthStatus::unauthenticated);
    }

    void signUpSends_data() {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<std::optional<QString>>("displayName");
        QTest::newRow("blank name") << "   " << std::optional<QString>();
        QTest::newRow("name with blanks")
            << " Ada Lovelace  " << std::optional<QString>(u"Ada Lovelace"_qs);
    }

    void signUpSends() {
        QFETCH(QString, fullName);
        QFETCH(std::optional<QString>, displayName);
        Account account;
        SignUpController signUp(&account.notifier, englishTexts(), nullptr);
        // Password and confirmation both end in a blank, so they match and the blank must reach
        // the repository. The address loses its leading one.
        QVERIFY(syncAwait(signUp.submit(fullName, QStringLiteral(" ada@example.com"),
                                        QStringLiteral("secret "), QStringLiteral("secret "))));
        QCOMPARE(account.repository->calls.size(), 1);
        const auto& call = account.repository->calls[0];
        QCOMPARE(call.operation, u"signUp"_qs);
        QCOMPARE(call.displayName, displayName);
        QCOMPARE(call.email, u"ada@example.com"_qs);
        QCOMPARE(call.password, u"secret "_qs);
    }

    void signUpRefusedFormSendsNothing() {
        Account account;
        SignUpController signUp(&account.notifier, englishTexts(), nullptr);
        // The two differ in the case of the last letter alone, which is enough for a refusal.
        QCOMPARE(syncAwait(signUp.submit({}, QStringLiteral("ada@example.com"),
                                         QStringLiteral("secret"), QStringLiteral("secreT"))),
                 false);
        QCOMPARE(signUp.confirmationError(), english.passwordsDoNotMatch());
        QVERIFY(account.repository->calls.isEmpty());

        // A failed request leaves the service's message for the banner.
        account.repository->refusal = QStringLiteral("User already registered");
        // True means that the form passed and the request was made, not that an account exists.
        // The outcome has to be read from errorMessage or the notifier's state.
        QVERIFY(syncAwait(signUp.submit({}, QStringLiteral("ada@example.com"),
                                        QStringLiteral("secret"), QStringLiteral("secret"))));
        QVERIFY(signUp.confirmationError().isEmpty());
        QCOMPARE(signUp.errorMessage(), u"User already registered"_qs);
        QVERIFY(!signUp.busy());
    }
};

QTEST_MAIN(TestAccountForms)
#include "tst_account_forms.moc"
