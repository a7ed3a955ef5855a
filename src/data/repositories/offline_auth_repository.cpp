#include "data/repositories/offline_auth_repository.h"

#include "core/errors/app_exceptions.h"

#include <QMetaObject>

const AppUser& OfflineAuthRepository::offlineUser() {
    static const AppUser user{.id = QStringLiteral("offline-user"),
                              .email = QStringLiteral("offline@quillbrook.invalid"),
                              .displayName = QStringLiteral("Offline")};
    return user;
}

const QString& OfflineAuthRepository::unavailableMessage() {
    static const QString message =
        QStringLiteral("The account service is not available in this installation. Continue as "
                       "a guest to work on this computer.");
    return message;
}

std::optional<AppUser> OfflineAuthRepository::currentUser() const {
    return offlineUser();
}

void OfflineAuthRepository::listenAuthStateChanges(QObject* context, AuthStateHandler handler) {
    QMetaObject::invokeMethod(
        context, [handler = std::move(handler)] { handler(offlineUser()); }, Qt::QueuedConnection);
}

QCoro::Task<AppUser> OfflineAuthRepository::signIn(QString, QString) {
    throw AppAuthException(unavailableMessage());
    co_return offlineUser();
}

QCoro::Task<AppUser> OfflineAuthRepository::signUp(std::optional<QString>, QString, QString) {
    throw AppAuthException(unavailableMessage());
    co_return offlineUser();
}

QCoro::Task<> OfflineAuthRepository::resetPassword(QString) {
    throw AppAuthException(unavailableMessage());
    co_return;
}

QCoro::Task<> OfflineAuthRepository::signOut() {
    co_return;
}
