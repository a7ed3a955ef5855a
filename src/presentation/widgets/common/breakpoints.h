#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

/// The layout a width calls for: phone below 600 pixels, tablet from 600, desktop from 900.
class Breakpoints : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tablet READ tablet CONSTANT)
    Q_PROPERTY(int desktop READ desktop CONSTANT)
public:
    using QObject::QObject;

    static int tablet() { return 600; }
    static int desktop() { return 900; }

    /// "phone", "tablet" or "desktop". An unbounded width is a desktop; a width that is not a
    /// number is a phone.
    Q_INVOKABLE static QString layoutFor(double width);
};
