#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

// Gives the view tests the application's style and its compiled-in QML modules.
class QmlTestSetup : public QObject {
    Q_OBJECT
public:
    QmlTestSetup() { QQuickStyle::setStyle(QStringLiteral("Material")); }

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(quillbrook_views, QmlTestSetup)

#include "qml_test_main.moc"
