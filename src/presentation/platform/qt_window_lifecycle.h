#pragma once

#include "presentation/platform/window_lifecycle.h"

#include <QPointer>
#include <QWindow>

#include <optional>

/// Follows the application's state (`QGuiApplication::applicationStateChanged`), its end
/// (`aboutToQuit`) and the visibility of the window given to `watchWindow`.
class QtWindowLifecycle : public WindowLifecycle {
    Q_OBJECT
public:
    explicit QtWindowLifecycle(QObject* parent = nullptr);

    /// Follows the window's visibility too: minimised is paused, hidden (closed) is detached.
    void watchWindow(QWindow* window);

    static WindowLifecycleState fromApplicationState(Qt::ApplicationState state);
    /// None for the visibilities of a window on screen: the application's state tells those.
    static std::optional<WindowLifecycleState> fromVisibility(QWindow::Visibility visibility);

private:
    QPointer<QWindow> m_window;
};
