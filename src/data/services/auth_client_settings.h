#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

/// Where and how the hosted account client talks to its service.
struct AuthClientSettings {
    /// The project's base address; requests go to "<projectUrl>/auth/v1/...".
    QUrl projectUrl;
    /// The project's public anonymous key, sent with every request.
    QString anonKey;
    /// A request that has not finished by then fails, so a silent server never hangs a sign-in.
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(15)};
    /// The access token is renewed this long before it expires.
    std::chrono::milliseconds refreshMargin{std::chrono::seconds(60)};
    /// After a renewal that could not reach the service, the next attempt waits this long.
    std::chrono::milliseconds refreshRetryDelay{std::chrono::seconds(30)};

    /// True when both settings are given and the address is HTTPS (plain HTTP only on the
    /// loopback interface, where nothing leaves the machine).
    bool isUsable() const;
};

/// The address and the key this build was configured with (both empty unless the build gave
/// them).
AuthClientSettings authBuildSettings();
