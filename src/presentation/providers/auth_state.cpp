/*
 * Builds account states: one shared default value for signed out, and copies with changes.
 */
#include "presentation/providers/auth_state.h"

const AuthState& AuthState::signedOut() {
    static const AuthState value{};
    return value;
}

AuthState AuthState::copyWith(Changes changes) const {
    // A status left out keeps the old one, but a message left out is cleared.
    return AuthState{.status = changes.status.value_or(status),
                     .user = user,
                     .errorMessage = std::move(changes.errorMessage)};
}
