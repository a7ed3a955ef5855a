#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <chrono>

/// Where and how the hosted account client talks to its service.
struct AuthClientSettings {
    /// The project's base address; requests go to "<projectUrl>/auth/v1/...".
    QUrl projectUrl;
    /// The project's public anonymous key, sent with every request.
    QString anonKey;
    /// Every request ends by then, answered or failed, however slowly the server sends: a silent
    /// or dripping server never hangs a sign-in.
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(15)};
    /// An answer longer than this is abandoned; the service's real answers are a few kB.
    qint64 maximumAnswerSize = 512 * 1024;
    /// The access token is renewed this long before it expires.
    std::chrono::milliseconds refreshMargin{std::chrono::seconds(60)};
    /// After a renewal that could not reach the service, the next attempt waits this long.
    std::chrono::milliseconds refreshRetryDelay{std::chrono::seconds(30)};
    /// No renewal comes sooner than this after the last one was scheduled, whatever lifetime the
    /// service gave its tokens, so no answer of the service can make the client spin.
    std::chrono::milliseconds minimumRefreshDelay{std::chrono::seconds(5)};

    /// True when both settings are given and the address is HTTPS (plain HTTP only on the
    /// loopback interface, where nothing leaves the machine).
    bool isUsable() const;
};

/// The address and the key this build was configured with (both empty unless the build gave
/// them).
AuthClientSettings authBuildSettings();
