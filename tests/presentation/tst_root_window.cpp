#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "presentation/app/app_container.h"
#include "support/test_folder.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// Loads the application's root QML as main does and fails on any QML warning or load error.
class TestRootWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void rootLoadsWithoutWarnings() {
        QTest::failOnWarning(QRegularExpression(".*"));
        TestFolder folder;
        DatabaseHelper database(folder.folders());
        AppContainer container(database, folder.folders(), systemClock());

        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/QuillbrookApp.qml")));
        QCOMPARE(engine.rootObjects().size(), 1);

        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        QCOMPARE(window->title(), u"Quillbrook Pro");
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
};

QTEST_MAIN(TestRootWindow)
#include "tst_root_window.moc"
