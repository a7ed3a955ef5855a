#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/services/auth_client.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "support/fake_auth_service.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {

/// The root window over the stand-in account service, with the service's user signed in.
struct SignedInApp {
    SignedInApp() {
        service.answer("token?grant_type=password", 200,
                       FakeAuthService::session(testServiceUser()));
        service.answer("logout", 204, QByteArray());
        syncAwait(initializeAuthClient(testClientSettings(service.url()),
                                       std::make_shared<MemorySessionStore>(), &clientOwner));
        database = std::make_unique<DatabaseHelper>(folder.folders());
        container = std::make_unique<AppContainer>(*database, folder.folders(), systemClock());
        // A guest's project from before, waiting in the shared local pool.
        ConfigDraft guestProject =
            syncAwait(container->configLifecycleManagerProvider()->createNewDraft());
        guestProject.clientName = QStringLiteral("Guest Client");
        syncAwait(container->configLifecycleManagerProvider()->saveDraft(guestProject));
        syncAwait(container->authNotifierProvider().signIn(QStringLiteral("ada@example.com"),
                                                           QStringLiteral("right")));
        driver = std::make_unique<RootWindowDriver>(QSize(1024, 768));
    }
    ~SignedInApp() {
        driver.reset();
        container.reset();
    }

    /// The window is on screen with its home page loaded.
    bool shownAtHome() {
        return driver->exposed() && waitUntil([this] { return homeLoaded(); }, 5000);
    }

    QQuickItem* home() const { return RootWindowDriver::currentPage(driver->gateNavigator()); }
    QObject* homeController() const {
        return home() != nullptr ? home()->property("controller").value<QObject*>() : nullptr;
    }
    bool homeLoaded() const {
        QObject* controller = homeController();
        return controller != nullptr && !controller->property("loading").toBool();
    }
    QQuickItem* drawer() const { return home()->property("drawer").value<QQuickItem*>(); }
    void openDrawer() const {
        driver->click("settingsButton");
        QTRY_VERIFY(drawer()->property("position").toDouble() == 1.0);
    }

    FakeAuthService service;
    QObject clientOwner;
    TestFolder folder;
    std::unique_ptr<DatabaseHelper> database;
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<RootWindowDriver> driver;
};

QString textOf(const RootWindowDriver& ui, const QString& name) {
    QQuickItem* item = ui.find(name);
    return item != nullptr ? item->property("text").toString() : QStringLiteral("<none>");
}

} // namespace

// The home screen and its settings panel in the real root window.
class TestHomeScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }

    // A binding that fails in a screen shows as a warning: it fails the test.
    void init() { RootWindowDriver::failOnEveryWarning(); }

    // Signing out from the panel puts one fresh home in place, loaded for the guest: the
    // guest's pending project and the sign-in chip, no account card.
    void signOutShowsAFreshGuestHome() {
        SignedInApp app;
        RootWindowDriver& ui = *app.driver;
        QVERIFY(app.shownAtHome());
        QCOMPARE(textOf(ui, "accountChipLabel"), QStringLiteral("Ada"));
        QVERIFY(ui.find("continueCard") == nullptr);
        QPointer<QQuickItem> accountHome = app.home();

        app.openDrawer();
        QVERIFY(ui.find("settingsAccountCard") != nullptr);
        QCOMPARE(textOf(ui, "settingsAccountEmail"), QStringLiteral("ada@example.com"));
        ui.click("settingsSignOut");

        QTRY_VERIFY(accountHome.isNull());
        QVERIFY(RootWindowDriver::settle(ui.gateNavigator()));
        QCOMPARE(RootWindowDriver::pageNames(ui.gateNavigator()), QStringList{"welcomeScreen"});
        QCOMPARE(app.container->authNotifierProvider().state().status, AuthStatus::unauthenticated);
        QTRY_VERIFY(app.homeLoaded());
        QCOMPARE(textOf(ui, "accountChipLabel"), app.container->trProvider().signIn());
        QCOMPARE(textOf(ui, "continueCardSubtitle"), QStringLiteral("Guest Client"));
        // The fresh home's panel is closed: it is built when it first opens.
        QVERIFY(app.drawer() == nullptr);
        app.openDrawer();
        QVERIFY(ui.find("settingsAccountCard") == nullptr);
        QVERIFY(ui.find("settingsSignIn") != nullptr);
    }

    // A store that cannot be read ends the spinner with the failure and a retry, in place of
    // the home page; retrying with the store still damaged shows the failure again.
    void damagedStoreShowsTheFailureWithARetry() {
        TestFolder folder;
        {
            QVERIFY(QDir().mkpath(folder.folders()->documentsPath()));
            QFile damaged(folder.folders()->documentsPath() + QStringLiteral("/quillbrook.db"));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, 'x'));
        }
        // The store says why it refused the file, once for each load.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a database"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a database"));
        DatabaseHelper database(folder.folders());
        AppContainer container(database, folder.folders(), systemClock());
        RootWindowDriver ui(QSize(1024, 768));
        QVERIFY(ui.exposed());

        QTRY_VERIFY(ui.find("welcomeRetry") != nullptr);
        QVERIFY(!textOf(ui, "welcomeLoadError").isEmpty());

        QObject* controller = RootWindowDriver::currentPage(ui.gateNavigator())
                                  ->property("controller")
                                  .value<QObject*>();
        QSignalSpy loads(controller, SIGNAL(loadChanged()));
        ui.click("welcomeRetry");
        // The second load starts and ends with its failure again.
        QTRY_VERIFY(loads.count() >= 2);
        QTRY_VERIFY(ui.find("welcomeRetry") != nullptr);
        QVERIFY(controller->property("loadFailed").toBool());
        QVERIFY(!textOf(ui, "welcomeLoadError").isEmpty());
    }

    // The chips change every text and the theme at once, and the chosen chip is the current
    // one; choosing it again changes nothing.
    void drawerSwitchesLanguageAndTheme() {
        SignedInApp app;
        RootWindowDriver& ui = *app.driver;
        QVERIFY(app.shownAtHome());
        app.openDrawer();
        const AppLocalizations italian = AppLocalizations::of(QStringLiteral("it"));

        ui.click("languageChip_en");
        QCOMPARE(app.container->languageNotifierProvider().code(), QStringLiteral("en"));
        QCOMPARE(textOf(ui, "settingsVersion"), QStringLiteral("Version 1.1.0"));
        QVERIFY(ui.find("languageChip_en")->property("current").toBool());
        ui.click("languageChip_it");
        QCOMPARE(textOf(ui, "settingsVersion"), italian.version() + QStringLiteral(" 1.1.0"));
        ui.click("languageChip_it");
        QCOMPARE(app.container->languageNotifierProvider().code(), QStringLiteral("it"));
        QVERIFY(!ui.find("languageChip_en")->property("current").toBool());

        QCOMPARE(app.container->themeModeProvider().modeName(), QStringLiteral("system"));
        QVERIFY(ui.find("themeChip_system")->property("current").toBool());
        ui.click("themeChip_dark");
        QCOMPARE(app.container->themeModeProvider().modeName(), QStringLiteral("dark"));
        QVERIFY(app.container->themeModeProvider().isDark());
        QVERIFY(ui.find("themeChip_dark")->property("current").toBool());
        QVERIFY(!ui.find("themeChip_system")->property("current").toBool());
        ui.click("themeChip_light");
        QVERIFY(!app.container->themeModeProvider().isDark());
    }

    // The badge follows the bin once the recycle bin screen closes.
    void recycleBinBadgeIsCountedAgainAfterTheBin() {
        SignedInApp app;
        RootWindowDriver& ui = *app.driver;
        QVERIFY(app.shownAtHome());
        app.openDrawer();
        QVERIFY(ui.find("recycleBinBadge") == nullptr);

        const auto manager = app.container->configLifecycleManagerProvider();
        const ConfigDraft project = syncAwait(manager->createNewDraft());
        syncAwait(manager->discardDraft(project.draftId));
        ui.click("settingsRecycleBin");
        QVERIFY(RootWindowDriver::settle(ui.gateNavigator()));
        QCOMPARE(RootWindowDriver::pageNames(ui.gateNavigator()),
                 (QStringList{"welcomeScreen", "recycleBinScreen"}));
        ui.click("appBarBack");
        QVERIFY(RootWindowDriver::settle(ui.gateNavigator()));
        QTRY_VERIFY(ui.find("recycleBinBadge") != nullptr);
        QCOMPARE(app.homeController()->property("binCount").toInt(), 1);
    }
};

QTEST_MAIN(TestHomeScreens)
#include "tst_home_screens.moc"
