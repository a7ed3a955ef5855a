#pragma once

#include <QJSValue>
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqml.h>

/// confirmAction: asks a yes/no question over the window of `context` and calls
/// `callback(answer)` once: true for "Confirm", false for "Cancel", undefined when the dialog
/// was dismissed by escape or a tap outside. Callers treat only true as a confirmation.
class ConfirmAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// Returns the dialog, or null when `context` is no longer shown.
    Q_INVOKABLE QObject* show(QQuickItem* context, const QString& message, const QString& title,
                              const QJSValue& callback = QJSValue());
};
