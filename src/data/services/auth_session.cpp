#include "data/services/auth_session.h"

#include "core/errors/app_exceptions.h"

#include <QJsonDocument>

namespace {
const QString unreadableAnswer = QStringLiteral("the account service sent an incomplete session");
}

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
    // The relative lifetime is preferred: it does not depend on the two clocks agreeing.
    if (expiresIn.isDouble()) {
        session.expiresAt = receivedAt.toUTC().addMSecs(qint64(expiresIn.toDouble() * 1000));
    } else if (expiresAt.isDouble()) {
        session.expiresAt = QDateTime::fromSecsSinceEpoch(qint64(expiresAt.toDouble()), Qt::UTC);
    } else {
        throw AppException(unreadableAnswer);
    }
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
    session.expiresAt = QDateTime::fromMSecsSinceEpoch(qint64(expiresAt.toDouble()), Qt::UTC);
    return session;
}
