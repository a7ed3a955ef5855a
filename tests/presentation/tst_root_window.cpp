#include "data/services/auth_client.h"
#include "data/services/session_store.h"
#include "presentation/app/app_container.h"
#include "support/app/app_workspace.h"
#include "support/root_window_driver.h"
#include "support/sync_await.h"

#include <QQmlApplicationEngine>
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
};

QTEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
