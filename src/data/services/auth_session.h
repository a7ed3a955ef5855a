#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

/// An open session of the hosted account service: its tokens and the user it belongs to.
struct AuthSession {
    QString accessToken;
    QString refreshToken;
    /// When the access token stops being accepted (UTC).
    QDateTime expiresAt;
    /// The service's user object as it was sent.
    QJsonObject user;

    /// The session from a token answer of the service: none when the answer opens no session
    /// (no access token); AppException when it does but is incomplete, or its lifetime is not
    /// a span of at least a second and at most a year. `receivedAt` dates a relative "expires_in".
    static std::optional<AuthSession> fromTokenAnswer(const QJsonObject& answer,
                                                      const QDateTime& receivedAt);

    /// The kept form of the session (it holds the tokens: keep it in a secret store only).
    QByteArray toKeptText() const;
    /// None when the text is not a complete kept session with a usable expiry date.
    static std::optional<AuthSession> fromKeptText(const QByteArray& text);
};
