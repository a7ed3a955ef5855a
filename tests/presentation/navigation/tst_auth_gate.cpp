/*
 * Tests how the auth gate turns the state of the account into what it shows, first on the
 * controller alone and then on the AuthGate item in QML. The controller runs on an AuthNotifier
 * over a repository whose sign-in suspends until the test emits released, which makes the loading
 * state observable. A sign-in has to be started before that signal is emitted, because an emission
 * that nobody awaits is lost. The QML test follows the navigator and its page depth through a
 * sign-out and a new sign-in.
 */
#include "core/errors/app_exceptions.h"
#include "domain/repositories/auth_repository.h"
#include "presentation/app/app_container.h"
#include "presentation/navigation/app_page_route.h"
#include "presentation/navigation/auth_gate_controller.h"
#include "presentation/providers/auth_notifier.h"
#include "support/app/app_workspace.h"
#include "support/sync_await.h"
#include "support/test_pages.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>
#include <qcoro/qcorosignal.h>

// Refers to the statically linked QML module so that the linker keeps it; the import in the scene
// below depends on it.
Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

class Release : public QObject {
    Q_OBJECT
signals:
    void released();
};

// An account store whose sign-in waits until the test releases it, and fails when told to.
class PendingAuthRepository final : public AuthRepository {
public:
    std::optional<AppUser> currentUser() const override { return m_user; }
    // The handler is dropped, so this store never announces a change by itself. The notifier
    // learns of changes only through its own calls.
    void listenAuthStateChanges(QObject*, AuthStateHandler) override {}
    QCoro::Task<AppUser> signIn(QString email, QString) override {
        // The coroutine is suspended here. Since fail is read after this line, its value at the
        // time of release decides the result.
        co_await qCoro(&release, &Release::released);
        if (fail) {
            throw AppAuthException(QStringLiteral("Invalid login credentials"));
        }
        m_user = AppUser{.id = QStringLiteral("u1"), .email = email};
        co_return *m_user;
    }
    QCoro::Task<AppUser> signUp(std::optional<QString>, QString email, QString p) override {
        // Hands back the sign-in task, so a sign-up waits for the same signal and obeys the same
        // fail flag. The first argument is ignored.
        return signIn(email, p);
    }
    QCoro::Task<> resetPassword(QString) override { co_return; }
    QCoro::Task<> signOut() override {
        m_user.reset();
        co_return;
    }

    Release release;
    bool fail = false;

private:
    std::optional<AppUser> m_user;
};

} // namespace

class TestAuthGate : public QObject {
    Q_OBJECT

private slots:
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void statusFollowsTheAccount() {
        auto repository = std::make_shared<PendingAuthRepository>();
        AuthNotifier account(repository);
        AuthGateController gate(&account);
        QSignalSpy signedOut(&gate, &AuthGateController::signedOut);
        QCOMPARE(gate.status(), u"unauthenticated");
        QVERIFY(gate.showsNavigator());
        QVERIFY(!gate.startsAtHome());

        // A failed sign-in: spinner while it runs, then the sign-in screen again.
        repository->fail = true;
        // A QCoro task starts running at the call, so control returns here with the sign-in
        // suspended and the gate already loading. The task is kept to be awaited after the
        // release.
        QCoro::Task<> failing = account.signIn(QStringLiteral("a@b.co"), QStringLiteral("x"));
        QCOMPARE(gate.status(), u"loading");
        QVERIFY(!gate.showsNavigator());
        // Must come before syncAwait, which would otherwise wait for a sign-in that nothing
        // resumes.
        emit repository->release.released();
        syncAwait(std::move(failing));
        QCOMPARE(gate.status(), u"unauthenticated");
        // Going from loading back to unauthenticated is no sign-out. The count reaches 1 only
        // after the real sign-out below.
        QCOMPARE(signedOut.count(), 0);

        repository->fail = false;
        QCoro::Task<> signingIn = account.signIn(QStringLiteral("a@b.co"), QStringLiteral("x"));
        emit repository->release.released();
        syncAwait(std::move(signingIn));
        QCOMPARE(gate.status(), u"authenticated");
        QVERIFY(gate.startsAtHome());

        syncAwait(account.signOut());
        QCOMPARE(gate.status(), u"unauthenticated");
        QCOMPARE(signedOut.count(), 1);
    }

    void unreadableAccountShowsHome() {
        // With no notifier to follow, the gate neither stays loading nor asks for a sign-in: it
        // shows the navigator, starting at home.
        AuthGateController gate(static_cast<AuthNotifier*>(nullptr));
        QCOMPARE(gate.status(), u"unreadable");
        QVERIFY(gate.showsNavigator());
        QVERIFY(gate.startsAtHome());
    }

    // The gate as the root shows it, on the offline account of a run without a client.
    void signOutKeepsTheNavigatorAndGoesBackToItsFirstPage() {
        // Declared before the engine and the created gate, so it is destroyed after both.
        AppWorkspace app;
        AppContainer& container = app.container;
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import Quillbrook.App\nAuthGate { width: 400; height: 300 }", QUrl());
        std::unique_ptr<QObject> created(component.create());
        QVERIFY2(created, qPrintable(component.errorString()));
        auto* gate = qobject_cast<QQuickItem*>(created.get());
        QQuickWindow window;
        // Sets only the visual parent; the unique_ptr still owns the gate.
        gate->setParentItem(window.contentItem());

        QCOMPARE(gate->property("account").value<QObject*>()->property("status").toString(),
                 u"authenticated");
        auto* navigator = gate->property("navigator").value<QQuickItem*>();
        QVERIFY(navigator);
        QCOMPARE(navigator->property("depth").toInt(), 1);
        // The second page gives the sign-out something to remove. The arguments are wrapped as
        // QVariant because that is the type of untyped parameters of a QML function.
        QMetaObject::invokeMethod(navigator, "pushRoute",
                                  Q_ARG(QVariant, QVariant::fromValue(AppPageRoute::forward())),
                                  Q_ARG(QVariant, titledPageUrl()),
                                  Q_ARG(QVariant, QVariant()));
        QCOMPARE(navigator->property("depth").toInt(), 2);

        syncAwait(container.authNotifierProvider().signOut());
        // The same pointer shows that the navigator survived the sign-out. Its depth is polled, as
        // the return to the first page may take some turns of the event loop.
        QCOMPARE(gate->property("navigator").value<QQuickItem*>(), navigator);
        QTRY_COMPARE(navigator->property("depth").toInt(), 1);

        // A sign-in passes through loading, which starts a new navigator at home.
        QPointer<QQuickItem> before = navigator;
        syncAwait(container.authNotifierProvider().signIn(QStringLiteral("a@b.co"),
                                                          QStringLiteral("secret")));
        // A new item can land at the address of the deleted one, so comparing addresses alone
        // could miss the change. The QPointer turns null once the old navigator is destroyed,
        // which covers that case.
        QTRY_VERIFY(before.isNull() || gate->property("navigator").value<QQuickItem*>() != before);
        auto* after = gate->property("navigator").value<QQuickItem*>();
        QVERIFY(after);
        QCOMPARE(after->property("depth").toInt(), 1);
    }
};

QTEST_MAIN(TestAuthGate)
#include "tst_auth_gate.moc"
