#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqml.h>

/// The window-wide rules of the root: the narrowest width the content is laid out at, and
/// taking the keyboard focus away on a tap that no control takes for itself.
class WindowRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int minimumContentWidth READ minimumContentWidth CONSTANT)
public:
    using QObject::QObject;

    static int minimumContentWidth() { return 320; }

    /// The width to lay the content out at: the available width, or 320 below 320 pixels.
    /// A width that is not a number is left as it is.
    Q_INVOKABLE static double contentWidth(double available);
    /// Whether the content scrolls sideways at that width.
    Q_INVOKABLE static bool scrollsSideways(double available);

    /// From now on a tap on an empty area, a label or a card's background in the window takes
    /// the keyboard focus away from the view that has it.
    Q_INVOKABLE void installTapToUnfocus(QQuickWindow* window);

    /// The item that a press at that point of the window goes to: the top-most visible,
    /// enabled item under it that accepts mouse or touch input; null when none does.
    static QQuickItem* receiverAt(QQuickItem* root, QPointF scenePoint);
    /// Whether that receiver takes a tap for itself: a control, a field or a mouse area does;
    /// panes, pages and scrolling areas do not, nor does an empty spot.
    static bool takesTap(const QQuickItem* receiver);
};
