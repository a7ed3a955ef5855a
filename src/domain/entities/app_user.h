#pragma once

#include <QString>

#include <optional>

/// The signed-in account. Its `id` is the owner identifier of the local projects.
struct AppUser {
    QString id;
    /// "" when the account has no address.
    QString email;
    /// The name given at sign-up, when there was one.
    std::optional<QString> displayName{};

    friend bool operator==(const AppUser&, const AppUser&) = default;
};
