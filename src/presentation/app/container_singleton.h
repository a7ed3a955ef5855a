#pragma once

#include "presentation/app/app_container.h"

#include <QQmlEngine>
#include <QtQml/qqml.h>

/// The object that `cell` gave, kept by C++: the engine must never delete a cell of the run.
template <typename Type> Type* publishedCell(Type* cell, const char* qmlName) {
    Q_ASSERT_X(cell != nullptr, qmlName, "the container is created before the engine loads");
    QQmlEngine::setObjectOwnership(cell, QQmlEngine::CppOwnership);
    return cell;
}

/// Publishes an object of the run's container to QML as the singleton `QmlName`. `cell` is an
/// expression of `container` (the run's `AppContainer*`) that yields the object, for example
/// `&container->snackBarHelperProvider()`. The engine asks for it once, when a view first names it.
#define QB_CONTAINER_SINGLETON(Type, QmlName, cell)                                                \
    struct QmlName##ContainerSingleton {                                                           \
        Q_GADGET                                                                                   \
        QML_FOREIGN(Type)                                                                          \
        QML_NAMED_ELEMENT(QmlName)                                                                 \
        QML_SINGLETON                                                                              \
    public:                                                                                        \
        static Type* create(QQmlEngine*, QJSEngine*) {                                             \
            AppContainer* container = AppContainer::instance();                                    \
            Q_ASSERT_X(container != nullptr, #QmlName, "created before the engine loads");         \
            return publishedCell<Type>(cell, #QmlName);                                            \
        }                                                                                          \
    };
