#pragma once

#include "presentation/widgets/common/window_event_watch.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

/// Gives the mouse wheel to a list in a dialog that opens over another modal dialog.
///
/// A modal popup keeps the wheel from what lies outside it: over a list in a second modal
/// popup opened above it (the file dialog over the import), the first one takes every notch,
/// so the list never moves and the window behind may scroll instead. While `active`, a wheel
/// turned over `list` goes to the list itself and to nothing else.
class ListWheelRoute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* list READ list WRITE setList NOTIFY listChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    explicit ListWheelRoute(QObject* parent = nullptr)
        : QObject(parent) {}

    QQuickItem* list() const { return m_list; }
    void setList(QQuickItem* list);
    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void listChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QQuickItem> m_list;
    WindowEventWatch m_window{this};
    bool m_active = false;
};
