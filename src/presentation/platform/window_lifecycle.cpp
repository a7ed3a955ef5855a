/*
 * Stores the state before emitting, so a listener that calls state() already reads the new value.
 */
#include "presentation/platform/window_lifecycle.h"

void WindowLifecycle::setState(WindowLifecycleState state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    emit stateChanged(state);
}
