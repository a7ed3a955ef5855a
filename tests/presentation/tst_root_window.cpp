#include "data/services/auth_client.h"
#include "data/services/session_store.h"
#include "presentation/app/app_container.h"
#include "presentation/theme/app_theme.h"
#include "support/app/app_workspace.h"
#include "support/contrast_audit.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"

#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

namespace {
// A kept session whose tokens the client must renew, so it reaches for the service at once.
class KeptSessionStore final : public SessionStore {
public:
    QCoro::Task<std::optional<QByteArray>> load() override {
        co_return QByteArray(R"({"access_token":"a","refresh_token":"r","expires_at":1})");
    }
    void save(QByteArray) override {}
    void clear() override {}
};

// A loopback port on which nothing listens.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}
} // namespace

// Loads the application's root QML as main does and fails on any QML warning or load error.
class TestRootWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RootWindowDriver::prepareViews(); }

    void rootLoadsWithoutWarnings_data() {
        QTest::addColumn<bool>("unreachableService");
        QTest::newRow("no account client") << false;
        QTest::newRow("account service unreachable") << true;
    }

    void rootLoadsWithoutWarnings() {
        QFETCH(bool, unreachableService);
        QTest::failOnWarning(QRegularExpression(".*"));
        QObject clientOwner;
        if (unreachableService) {
            AuthClientSettings settings;
            settings.projectUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
            settings.anonKey = QStringLiteral("anon");
            syncAwait(
                initializeAuthClient(settings, std::make_shared<KeptSessionStore>(), &clientOwner));
        }
        // The root reaches the run's container as a singleton.
        const AppWorkspace app;

        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/QuillbrookApp.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);

        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QCOMPARE(window->title(), u"Quillbrook Pro");
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The gate shows its navigator with its first page.
        auto* gate = window->property("gate").value<QQuickItem*>();
        QVERIFY(gate);
        auto* navigator = gate->property("navigator").value<QQuickItem*>();
        QVERIFY(navigator);
        QCOMPARE(navigator->property("depth").toInt(), 1);
        // Its page is built and at rest, and a renewal that reached for the service has failed:
        // any warning they give has come by then.
        QTRY_VERIFY(RootWindowDriver::currentPage(navigator) != nullptr);
        QVERIFY(RootWindowDriver::settle(navigator));
        if (unreachableService) {
            QTRY_VERIFY(!AuthClient::instance()->isRefreshing());
        }
    }

    // A control's tip is drawn by the window's one tip, which the window's text colour would
    // reach: its words must read on its background in both themes, as every text must.
    void tipsReadInBothThemes() {
        AppWorkspace app;
        RootWindowDriver ui;
        QVERIFY(ui.exposed());
        QQuickItem* scope = ui.window()->contentItem();
        QQmlExpression show(qmlContext(ui.root()), scope,
                            QStringLiteral("ToolTip.show('Analyse des prix')"));
        show.evaluate();
        QVERIFY(!show.hasError());
        QQmlExpression find(qmlContext(ui.root()), scope, QStringLiteral("ToolTip.toolTip"));
        auto* tip = find.evaluate().value<QObject*>();
        QVERIFY(tip != nullptr);
        QTRY_VERIFY(tip->property("opened").toBool());
        ThemeModeNotifier& mode = app.container.themeModeProvider();
        for (const bool dark : {false, true}) {
            dark ? mode.setDark() : mode.setLight();
            const QColor scaffold =
                dark ? AppTheme::darkTheme().scaffold : AppTheme::lightTheme().scaffold;
            QTRY_COMPARE(ui.window()->color(), scaffold);
            const auto* background = tip->property("background").value<QQuickItem*>();
            const auto* words = tip->property("contentItem").value<QQuickItem*>();
            QVERIFY(background != nullptr && words != nullptr);
            // The theme eases its colours in: what counts is where they come to rest.
            QColor behind;
            QColor ink;
            const bool legible = waitUntil([&] {
                behind = ContrastAudit::over(background->property("color").value<QColor>(),
                                             ui.window()->color(), background->opacity());
                ink = ContrastAudit::over(words->property("color").value<QColor>(), behind, 1.0);
                return AppTheme::contrast(ink, behind) >= AppTheme::minimumTextContrast();
            });
            QVERIFY2(legible,
                     qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                    .arg(dark ? u"dark" : u"light", ink.name(), behind.name())
                                    .arg(AppTheme::contrast(ink, behind), 0, 'f', 2)));
        }
        mode.setLight();
    }
};

QTEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
