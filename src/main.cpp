#include "core/utils/app_folders.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "presentation/app/app_container.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quillbrook"));
    QGuiApplication::setOrganizationName(QStringLiteral("Quillbrook"));
    QQuickStyle::setStyle(QStringLiteral("Material"));

    AppContainer container(DatabaseHelper::instance(), standardAppFolders(), systemClock());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/Main.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    return QGuiApplication::exec();
}
