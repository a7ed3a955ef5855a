/*
 * Builds the confirmation dialog from its QML component, over the window that holds the asking
 * item.
 */
#include "presentation/widgets/common/confirm_action.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

QObject* ConfirmAction::show(QQuickItem* context, const QString& message, const QString& title,
                             const QJSValue& callback) {
    QQmlEngine* engine = context != nullptr ? qmlEngine(context) : nullptr;
    if (engine == nullptr || context->window() == nullptr) {
        return nullptr;
    }
    QQmlComponent component(
        engine, QUrl(QStringLiteral("qrc:/qt/qml/Quillbrook/App/ConfirmActionDialog.qml")));
    // Creation is split in two so that the properties below are in place before completeCreate()
    // finishes the component and runs its completion handlers.
    QObject* dialog = component.beginCreate(engine->rootContext());
    if (dialog == nullptr) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    dialog->setParent(context->window()->contentItem());
    // The QObject parent set above governs lifetime; this property is the visual parent.
    dialog->setProperty("parent", QVariant::fromValue(context->window()->contentItem()));
    dialog->setProperty("message", message);
    dialog->setProperty("title", title);
    dialog->setProperty("callback", QVariant::fromValue(callback));
    dialog->setProperty("destroyOnClose", true);
    component.completeCreate();
    // QML may call destroy() only on an object it owns; the QObject parent still keeps the dialog
    // from garbage collection.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::JavaScriptOwnership);
    QMetaObject::invokeMethod(dialog, "open");
    return dialog;
}
