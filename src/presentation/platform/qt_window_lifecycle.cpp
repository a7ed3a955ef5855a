/*
 * Translates Qt's application state, quit signal and window visibility into lifecycle states. All
 * three sources write through setState, so the latest signal decides and repeats are dropped.
 * Nothing is read at construction: the state stays resumed until a first signal arrives.
 */
#include "presentation/platform/qt_window_lifecycle.h"

#include <QGuiApplication>

QtWindowLifecycle::QtWindowLifecycle(QObject* parent)
    : WindowLifecycle(parent) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { setState(fromApplicationState(state)); });
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { setState(WindowLifecycleState::detached); });
    }
}

void QtWindowLifecycle::watchWindow(QWindow* window) {
    // The old window's connections to this object are dropped, or hiding it later would still
    // report detached. QPointer turns null when a window is destroyed, so no dangling pointer is
    // used here.
    if (m_window != nullptr) {
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (window == nullptr) {
        return;
    }
    connect(window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        // Restoring a minimised window gives no state here: paused stays until the application's
        // own state change reports resumed.
        if (const auto state = fromVisibility(visibility)) {
            setState(*state);
        }
    });
}

WindowLifecycleState QtWindowLifecycle::fromApplicationState(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationSuspended:
        return WindowLifecycleState::paused;
    case Qt::ApplicationHidden:
        return WindowLifecycleState::hidden;
    case Qt::ApplicationInactive:
        return WindowLifecycleState::inactive;
    case Qt::ApplicationActive:
        break;
    }
    return WindowLifecycleState::resumed;
}

std::optional<WindowLifecycleState>
QtWindowLifecycle::fromVisibility(QWindow::Visibility visibility) {
    switch (visibility) {
    case QWindow::Hidden:
        return WindowLifecycleState::detached;
    case QWindow::Minimized:
        return WindowLifecycleState::paused;
    case QWindow::AutomaticVisibility:
    case QWindow::Windowed:
    case QWindow::Maximized:
    case QWindow::FullScreen:
        break;
    }
    return std::nullopt;
}
