/*
 * Hands the QML engine the run's existing container instead of building one.
 */
#include "presentation/app/app_container_foreign.h"

#include <QQmlEngine>

AppContainer* AppContainerForeign::create(QQmlEngine*, QJSEngine*) {
    AppContainer* container = AppContainer::instance();
    Q_ASSERT_X(container != nullptr, "AppContainer", "created by main before the engine loads");
    // Otherwise the engine would delete the container, which lives on runApplication's stack.
    QQmlEngine::setObjectOwnership(container, QQmlEngine::CppOwnership);
    return container;
}
