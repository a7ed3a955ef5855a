#pragma once

#include "domain/entities/app_user.h"
#include "presentation/providers/auth_status.h"

#include <QString>

#include <optional>

/// The account as the screens see it.
struct AuthState {
    AuthStatus status = AuthStatus::unauthenticated;
    std::optional<AppUser> user{};
    /// The message to show after a failed account operation.
    std::optional<QString> errorMessage{};

    /// Nobody signed in, no message.
    static const AuthState& signedOut();

    struct Changes {
        std::optional<QString> errorMessage{};
        std::optional<AuthStatus> status{};
    };
    /// Keeps the user and, when none is given, the status; the message is always the given
    /// one, so a copy that gives none clears it.
    AuthState copyWith(Changes changes) const;

    friend bool operator==(const AuthState&, const AuthState&) = default;
};
