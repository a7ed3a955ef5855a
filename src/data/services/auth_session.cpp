#include "data/services/auth_session.h"

#include "core/errors/app_exceptions.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {
const QString unreadableAnswer = QStringLiteral("the account service sent an incomplete session");

// The service gives its tokens a week at most; a longer lifetime is a fault of the answer. A
// token that lives less than a second would have to be renewed before it could be used.
constexpr double longestLifetimeSeconds = 366.0 * 24 * 60 * 60;
constexpr double shortestLifetimeSeconds = 1.0;
// The last millisecond of the year 9999, far beyond any kept session and within every clock's
// reach.
constexpr double latestKeptExpiryMSecs = 253402300799999.0;

/// The lifetime in milliseconds, none unless it is a finite number of seconds within reason.
std::optional<qint64> saneLifetime(double seconds) {
    if (!std::isfinite(seconds) || seconds < shortestLifetimeSeconds ||
        seconds > longestLifetimeSeconds) {
        return std::nullopt;
    }
    return std::llround(seconds * 1000);
}

bool isGiven(const QJsonValue& value) {
    return !value.isUndefined() && !value.isNull();
}
} // namespace

std::optional<AuthSession> AuthSession::fromTokenAnswer(const QJsonObject& answer,
                                                        const QDateTime& receivedAt) {
    const QJsonValue access = answer.value(u"access_token");
    if (access.isUndefined() || access.isNull()) {
        return std::nullopt;
    }
    AuthSession session;
    session.accessToken = access.toString();
    session.refreshToken = answer.value(u"refresh_token").toString();
    session.user = answer.value(u"user").toObject();
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() ||
        session.user.value(u"id").toString().isEmpty()) {
        throw AppException(unreadableAnswer);
    }
    const QJsonValue expiresIn = answer.value(u"expires_in");
    const QJsonValue expiresAt = answer.value(u"expires_at");
    const QDateTime received = receivedAt.toUTC();
    // The relative lifetime is preferred: it does not depend on the two clocks agreeing. An
    // unusable lifetime refuses the session rather than keeping one that expires at once or
    // never.
    std::optional<qint64> lifetime;
    if (isGiven(expiresIn)) {
        lifetime = expiresIn.isDouble() ? saneLifetime(expiresIn.toDouble()) : std::nullopt;
    } else if (expiresAt.isDouble()) {
        const double receivedSecs = double(received.toMSecsSinceEpoch()) / 1000;
        lifetime = saneLifetime(expiresAt.toDouble() - receivedSecs);
    }
    if (!lifetime) {
        throw AppException(unreadableAnswer);
    }
    session.expiresAt = received.addMSecs(*lifetime);
    return session;
}

QByteArray AuthSession::toKeptText() const {
    const QJsonObject kept{{"access_token", accessToken},
                           {"refresh_token", refreshToken},
                           {"expires_at_ms", double(expiresAt.toMSecsSinceEpoch())},
                           {"user", user}};
    return QJsonDocument(kept).toJson(QJsonDocument::Compact);
}

std::optional<AuthSession> AuthSession::fromKeptText(const QByteArray& text) {
    const QJsonObject kept = QJsonDocument::fromJson(text).object();
    AuthSession session;
    session.accessToken = kept.value(u"access_token").toString();
    session.refreshToken = kept.value(u"refresh_token").toString();
    session.user = kept.value(u"user").toObject();
    const QJsonValue expiresAt = kept.value(u"expires_at_ms");
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() ||
        session.user.value(u"id").toString().isEmpty() || !expiresAt.isDouble()) {
        return std::nullopt;
    }
    const double expiresAtMSecs = expiresAt.toDouble();
    if (!std::isfinite(expiresAtMSecs) || expiresAtMSecs < 0 ||
        expiresAtMSecs > latestKeptExpiryMSecs) {
        return std::nullopt;
    }
    session.expiresAt = QDateTime::fromMSecsSinceEpoch(qint64(expiresAtMSecs), Qt::UTC);
    return session;
}
