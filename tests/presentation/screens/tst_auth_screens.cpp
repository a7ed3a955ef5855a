/*
 * Drives the real root window through signing in, signing up, going home and signing out, with
 * FakeAuthService answering the HTTP requests. Each test first sets the service's answers, then
 * builds a HostedApp, which connects the auth client, the database, the container and the window
 * in that order. Input goes in through the RootWindowDriver, and results are read from the pages,
 * from the account notifier and from the requests the service received. Two stacks of pages
 * matter: the root navigator, and the gate's navigator inside it, which follows the account's
 * state.
 */
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/services/auth_client.h"
#include "presentation/app/app_container.h"
#include "presentation/navigation/app_page_route.h"
#include "presentation/providers/auth_notifier.h"
#include "support/fake_auth_service.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_pages.h"
#include "support/test_folder.h"

#include <QPointer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

// The QML module is linked in as a static plugin, so it must be imported by name here for the
// engine to find it.
Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

const QString serviceUserMail = QStringLiteral("ada@example.com");

/// The root window over a hosted account on the stand-in service, nobody signed in at start.
struct HostedApp {
    // The auth client is set up and awaited before the container is made, so that the container
    // starts with a hosted account. The session store lives in memory and starts empty, which
    // leaves nobody signed in. The service has to outlive this object, as its address is used
    // throughout.
    explicit HostedApp(FakeAuthService& service) {
        syncAwait(initializeAuthClient(testClientSettings(service.url()),
                                       std::make_shared<MemorySessionStore>(), &clientOwner));
        database = std::make_unique<DatabaseHelper>(folder.folders());
        container = std::make_unique<AppContainer>(*database, folder.folders(), systemClock());
        driver = std::make_unique<RootWindowDriver>();
    }
    ~HostedApp() {
        // The window goes first, because its pages use what the container provides, and the
        // container goes before the database it refers to. The remaining members follow in reverse
        // order of declaration, so clientOwner, and with it what it owns, goes last.
        driver.reset();
        container.reset();
    }

    AuthNotifier& account() const { return container->authNotifierProvider(); }

    QObject clientOwner;
    TestFolder folder;
    std::unique_ptr<DatabaseHelper> database;
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<RootWindowDriver> driver;
};

/// The text of the banner of the page, shown or not (a page below another is hidden).
QString bannerText(QQuickItem* page, const char* bannerName) {
    auto* banner = page != nullptr ? page->findChild<QQuickItem*>(bannerName) : nullptr;
    if (banner == nullptr || !banner->property("visible").toBool()) {
        return {};
    }
    return banner->property("text").toString();
}

QString fieldText(QQuickItem* page, const QString& fieldName) {
    auto* input = page->findChild<QQuickItem*>(fieldName + QStringLiteral("Input"));
    return input != nullptr ? input->property("text").toString() : QStringLiteral("<none>");
}

// The navigator's function is written in QML and is called by name, so each argument travels as a
// QVariant. The call returns once the transition has settled, which lets the next push or click
// start from a stack at rest.
void pushPending(QQuickItem* navigator, const AppPageRoute& route) {
    const QVariantMap properties{{QStringLiteral("titleKey"), QStringLiteral("history")}};
    QMetaObject::invokeMethod(
        navigator, "pushRoute", Q_ARG(QVariant, QVariant::fromValue(route)),
        Q_ARG(QVariant, titledPageUrl()),
        Q_ARG(QVariant, properties));
    QVERIFY(RootWindowDriver::settle(navigator));
}

} // namespace

// The sign-in gate, the sign-in and sign-up screens and going home, in the real root window,
// against a stand-in of the hosted account service.
class TestAuthScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }

    // A binding that fails in a screen shows as a warning: it fails the test.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    void failedSignInShowsTheMessageOnANewEmptySignInScreen() {
        FakeAuthService service;
        service.answer("token?grant_type=password", 400,
                       QJsonObject{{"msg", "Invalid login credentials"}});
        HostedApp app(service);
        RootWindowDriver& ui = *app.driver;
        QVERIFY(ui.exposed());
        // A QPointer turns null when its object is destroyed. This is how the test later proves
        // that the failed sign-in replaced the whole navigator and did not just clear the form.
        QPointer<QQuickItem> first = ui.gateNavigator();
        QCOMPARE(RootWindowDriver::pageNames(first), QStringList{"loginScreen"});

        // A form without "@" is refused on the screen and sends nothing.
        ui.type("loginEmailInput", "ada");
        ui.click("loginSubmit");
        QTRY_COMPARE(ui.find("loginEmailError")->property("text").toString(),
                     app.container->trProvider().invalidEmail());
        QVERIFY(service.requests().isEmpty());

        ui.type("loginEmailInput", "@example.com");
        ui.type("loginPasswordInput", "wrong");
        ui.click("loginSubmit");
        // Exactly one request: the refused form before it added none.
        QTRY_COMPARE(service.requestsTo("token?grant_type=password").size(), 1);
        // While the gate swaps navigators there may be none, so null is ruled out first. The
        // comparison alone would not do, since first is itself null once the old navigator is
        // gone.
        QTRY_VERIFY(ui.gateNavigator() != nullptr && ui.gateNavigator() != first);
        QVERIFY(first.isNull());
        QCOMPARE(RootWindowDriver::pageNames(ui.gateNavigator()), QStringList{"loginScreen"});
        // Looked up afresh, because the page typed into above was destroyed with its navigator.
        QQuickItem* page = RootWindowDriver::currentPage(ui.gateNavigator());
        QTRY_COMPARE(bannerText(page, "loginErrorBanner"), u"Invalid login credentials"_qs);
        QCOMPARE(fieldText(page, "loginEmail"), QString());
        QCOMPARE(fieldText(page, "loginPassword"), QString());

        // The password field's Enter signs in like the button; success brings a fresh home.
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        ui.type("loginEmailInput", serviceUserMail);
        ui.type("loginPasswordInput", "right");
        ui.pressEnter();
        QTRY_COMPARE(app.account().state().status, AuthStatus::authenticated);
        QTRY_COMPARE(RootWindowDriver::pageNames(ui.gateNavigator()), QStringList{"welcomeScreen"});
        // The service has now had two sign-in requests, and the last one is the successful one.
        const QJsonObject sent = service.requestsTo("token?grant_type=password").last().json();
        QCOMPARE(sent.value("email").toString(), serviceUserMail);
        QCOMPARE(sent.value("password").toString(), u"right"_qs);
    }

    void signUpLiesAboveTheGate_data() {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("refused") << false;
        QTest::newRow("created") << true;
    }

    void signUpLiesAboveTheGate() {
        QFETCH(bool, succeeds);
        FakeAuthService service;
        if (succeeds) {
            service.answer("signup", 200, FakeAuthService::session(testServiceUser()));
        } else {
            // The sign-up is refused by the service, not by the form, so both rows send the same
            // request and differ in the answer alone.
            service.answer("signup", 422, QJsonObject{{"msg", "User already registered"}});
        }
        HostedApp app(service);
        RootWindowDriver& ui = *app.driver;
        QVERIFY(ui.exposed());

        ui.click("signUpLink");
        // Sign-up is pushed on the root navigator, over the gate, which is why the depth is 2 and
        // why a change of account below leaves this screen standing.
        QQuickItem* root = ui.rootNavigator();
        QVERIFY(RootWindowDriver::settle(root));
        QCOMPARE(RootWindowDriver::depth(root), 2);
        QCOMPARE(RootWindowDriver::currentPageName(root), u"signUpScreen"_qs);
        // The name's label says it may stay empty, in the language of the moment.
        QCOMPARE(ui.find("signUpName")->property("label").toString(), u"Nom complet (optional)"_qs);
        // Switches from French while the screen is open; the label has to follow without the page
        // being opened again.
        app.container->languageNotifierProvider().setCode(QStringLiteral("en"));
        QCOMPARE(ui.find("signUpName")->property("label").toString(), u"Full Name (optional)"_qs);

        ui.type("signUpNameInput", "  Ada Lovelace ");
        ui.type("signUpEmailInput", serviceUserMail);
        ui.type("signUpPasswordInput", "secret");
        // The trailing blank makes the confirmation differ from "secret", so the first submit must
        // stop at the form.
        ui.type("signUpConfirmInput", "secret ");
        ui.click("signUpSubmit");
        QTRY_COMPARE(ui.find("signUpConfirmError")->property("text").toString(),
                     app.container->trProvider().passwordsDoNotMatch());
        QVERIFY(service.requests().isEmpty());

        // Focus returns to the confirmation and Backspace takes off the blank at its end: "secret
        // " becomes "secret" and the form passes.
        ui.click("signUpConfirmInput");
        QTest::keyClick(ui.window(), Qt::Key_Backspace);
        ui.pressEnter();
        QTRY_COMPARE(service.requestsTo("signup").size(), 1);
        const QJsonObject sent = service.requestsTo("signup").constFirst().json();
        QCOMPARE(sent.value("email").toString(), serviceUserMail);
        // The name travels trimmed, in the nested data object of the request and not beside the
        // e-mail.
        QCOMPARE(sent.value("data").toObject().value("display_name").toString(),
                 u"Ada Lovelace"_qs);
        // The request arriving at the service does not mean its answer has been handled. The
        // checks below need the outcome, so the test waits until the state has left loading.
        QTRY_VERIFY(app.account().state().status != AuthStatus::loading);

        // The screen stays with its text; the gate below has followed the account.
        QCOMPARE(RootWindowDriver::currentPageName(root), u"signUpScreen"_qs);
        QQuickItem* signUp = RootWindowDriver::currentPage(root);
        QCOMPARE(fieldText(signUp, "signUpEmail"), serviceUserMail);
        // The gate's navigator can be missing while the gate changes pages, so it is awaited
        // before its pages are read.
        QTRY_VERIFY(ui.gateNavigator() != nullptr);
        const QString below = succeeds ? u"welcomeScreen"_qs : u"loginScreen"_qs;
        QTRY_COMPARE(RootWindowDriver::pageNames(ui.gateNavigator()), QStringList{below});
        if (!succeeds) {
            QCOMPARE(bannerText(signUp, "signUpErrorBanner"), u"User already registered"_qs);
        }

        // Closing it reveals the gate's page, the same failure in its banner.
        ui.click(succeeds ? "signInLink" : "signUpBack");
        QVERIFY(RootWindowDriver::settle(root));
        QCOMPARE(RootWindowDriver::depth(root), 1);
        QQuickItem* revealed = RootWindowDriver::currentPage(ui.gateNavigator());
        QVERIFY(revealed->isVisible());
        QCOMPARE(revealed->objectName(), below);
        if (!succeeds) {
            QCOMPARE(bannerText(revealed, "loginErrorBanner"), u"User already registered"_qs);
        }
    }

    void goHomeLeavesOnePage_data() {
        QTest::addColumn<int>("pagesAbove");
        QTest::newRow("one level") << 1;
        QTest::newRow("three levels") << 3;
    }

    // Signed in on the stand-in service, then home from pages several levels deep; a sign-out
    // afterwards stays on that home page as a guest.
    void goHomeLeavesOnePage() {
        QFETCH(int, pagesAbove);
        FakeAuthService service;
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        service.answer("logout", 204, QByteArray());
        HostedApp app(service);
        RootWindowDriver& ui = *app.driver;
        QVERIFY(ui.exposed());
        // Signs in through the notifier, as the sign-in screen is not the subject here.
        syncAwait(app.account().signIn(serviceUserMail, QStringLiteral("right")));
        QTRY_COMPARE(RootWindowDriver::pageNames(ui.gateNavigator()), QStringList{"welcomeScreen"});
        QQuickItem* navigator = ui.gateNavigator();
        QPointer<QQuickItem> firstHome = RootWindowDriver::currentPage(navigator);

        const AppPageRoute routes[] = {AppPageRoute::scaleReveal(), AppPageRoute::slideRight(),
                                       AppPageRoute::forward()};
        // The three routes are taken in turn, so three levels use each kind of transition once and
        // one level uses the first.
        for (int i = 0; i < pagesAbove; ++i) {
            pushPending(navigator, routes[i % 3]);
        }
        QCOMPARE(RootWindowDriver::depth(navigator), pagesAbove + 1);
        ui.click("appBarHomeSmall");
        QVERIFY(RootWindowDriver::settle(navigator));
        QCOMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});
        // Going home does not return to the page at the bottom of the stack: that one is destroyed
        // and a new one takes its place. The deletion may come after the transition, hence the
        // wait.
        QTRY_VERIFY(firstHome.isNull());
        QPointer<QQuickItem> home = RootWindowDriver::currentPage(navigator);

        // A page lies above home when the account signs out, so the checks below show that signing
        // out takes it away.
        pushPending(navigator, AppPageRoute::slideRight());
        syncAwait(app.account().signOut());
        // The same navigator, and further down the same home page object: unlike going home,
        // signing out as a hosted user rebuilds neither.
        QCOMPARE(ui.gateNavigator(), navigator);
        QVERIFY(RootWindowDriver::settle(navigator));
        QCOMPARE(RootWindowDriver::pageNames(navigator), QStringList{"welcomeScreen"});
        QCOMPARE(RootWindowDriver::currentPage(navigator), home.data());
        QCOMPARE(app.account().state().status, AuthStatus::unauthenticated);
    }
};

QTEST_MAIN(TestAuthScreens)
#include "tst_auth_screens.moc"
