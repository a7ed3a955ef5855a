#pragma once

#include <QObject>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>

/// A view test's stand-in for a controller action that awaits: its answer comes after a turn
/// of the event loop, as a store's would.
class QmlTaskProbe : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    /// Twice the value, handed to the `then` callback later.
    Q_INVOKABLE QCoro::QmlTask doubledLater(int value);
};
