#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqml.h>

/// The colours that carry a meaning in the contract modules' screens, the same in both themes:
/// red for increases, overruns and deleting, green for decreases and values within their limit,
/// orange for exceeded tolerances and positive compensations, grey for secondary labels, and
/// the economic framework's part colours.
class ModuleColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor increase READ increase CONSTANT)
    Q_PROPERTY(QColor decrease READ decrease CONSTANT)
    Q_PROPERTY(QColor attention READ attention CONSTANT)
    Q_PROPERTY(QColor secondaryLabel READ secondaryLabel CONSTANT)
    Q_PROPERTY(QColor works READ works CONSTANT)
    Q_PROPERTY(QColor subtotal READ subtotal CONSTANT)
    Q_PROPERTY(QColor disposition READ disposition CONSTANT)
    Q_PROPERTY(QColor execution READ execution CONSTANT)
public:
    using QObject::QObject;

    static QColor increase() { return QColor::fromRgba(0xFFD32F2F); }
    static QColor decrease() { return QColor::fromRgba(0xFF2E7D32); }
    static QColor attention() { return QColor::fromRgba(0xFFEF6C00); }
    static QColor secondaryLabel() { return QColor::fromRgba(0xFF6B7280); }
    static QColor works() { return QColor::fromRgba(0xFF1565C0); }
    static QColor subtotal() { return QColor::fromRgba(0xFF0D47A1); }
    static QColor disposition() { return QColor::fromRgba(0xFF512DA8); }
    static QColor execution() { return QColor::fromRgba(0xFF26A69A); }
};
