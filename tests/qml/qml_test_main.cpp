#include "support/app/app_workspace.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// Gives the view tests the application's style, its compiled-in QML modules and a state
// container over a temporary documents folder.
class QmlTestSetup : public QObject {
    Q_OBJECT
public:
    QmlTestSetup() { QQuickStyle::setStyle(QStringLiteral("Material")); }

public slots:
    void applicationAvailable() { m_app = std::make_unique<AppWorkspace>(); }

    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void cleanupTestCase() { m_app.reset(); }

private:
    std::unique_ptr<AppWorkspace> m_app;
};

QUICK_TEST_MAIN_WITH_SETUP(quillbrook_views, QmlTestSetup)

#include "qml_test_main.moc"
