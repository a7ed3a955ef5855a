#pragma once

#include "presentation/app/app_container.h"

#include <QtQml/qqml.h>

/// Publishes the container that `main` owns to QML as the singleton `AppContainer`.
struct AppContainerForeign {
    Q_GADGET
    QML_FOREIGN(AppContainer)
    QML_NAMED_ELEMENT(AppContainer)
    QML_SINGLETON
public:
    static AppContainer* create(QQmlEngine*, QJSEngine*);
};
