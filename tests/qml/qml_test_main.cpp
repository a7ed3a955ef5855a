#include "support/app/app_workspace.h"
#include "support/fake_platform.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>
#include <qcoro/qcoroqml.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// Gives the view tests the application's style, its compiled-in QML modules, QCoro's QML task
// and a state container over a temporary documents folder, whose platform facilities are
// fakes: no view test opens a real dialog or hands a link to the desktop.
class QmlTestSetup : public QObject {
    Q_OBJECT
public:
    QmlTestSetup() { QQuickStyle::setStyle(QStringLiteral("Material")); }

public slots:
    void applicationAvailable() {
        m_app = std::make_unique<AppWorkspace>();
        m_app->container.replacePlatform(m_platform.facilities());
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        QCoro::Qml::registerTypes();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void cleanupTestCase() { m_app.reset(); }

private:
    std::unique_ptr<AppWorkspace> m_app;
    FakePlatform m_platform;
};

QUICK_TEST_MAIN_WITH_SETUP(quillbrook_views, QmlTestSetup)

#include "qml_test_main.moc"
