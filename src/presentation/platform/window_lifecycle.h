#pragma once

#include <QObject>

/// The states a window goes through while the application runs.
enum class WindowLifecycleState {
    resumed,  ///< shown and in use
    inactive, ///< shown, but another program has the focus
    hidden,   ///< the application's windows are hidden
    paused,   ///< minimised, or suspended by the system
    detached, ///< the window was closed or the application is quitting
};

/// Reports the window's lifecycle, so that a form can store its work when the window goes to
/// the background or goes away.
class WindowLifecycle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    WindowLifecycleState state() const { return m_state; }

signals:
    /// The state changed; a repeated state is not announced.
    void stateChanged(WindowLifecycleState state);

protected:
    void setState(WindowLifecycleState state);

private:
    WindowLifecycleState m_state = WindowLifecycleState::resumed;
};
