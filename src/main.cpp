#include "presentation/app/application_run.h"

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Quillbrook_AppPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    return runApplication(app);
}
