#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "presentation/app/app_container.h"
#include "support/fake_platform.h"
#include "support/test_folder.h"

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
        m_folder = std::make_unique<TestFolder>();
        m_database = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_container =
            std::make_unique<AppContainer>(*m_database, m_folder->folders(), systemClock());
        m_container->replacePlatform(m_platform.facilities());
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        QCoro::Qml::registerTypes();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    void cleanupTestCase() {
        m_container.reset();
        m_database.reset();
        m_folder.reset();
    }

private:
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<DatabaseHelper> m_database;
    std::unique_ptr<AppContainer> m_container;
    FakePlatform m_platform;
};

QUICK_TEST_MAIN_WITH_SETUP(quillbrook_views, QmlTestSetup)

#include "qml_test_main.moc"
