/*
 * Stands in for an account service with one fixed user: that user is reported as current at all
 * times, and sign-in, sign-up and password reset end in AppAuthException with a message fetched at
 * that moment.
 */
#include "data/repositories/offline_auth_repository.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/app_localizations.h"

#include <QMetaObject>

const AppUser& OfflineAuthRepository::offlineUser() {
    // The id must stay equal to OwnerScope::offlineUserId and to the literal in its clause, or
    // this user's projects would be looked up as those of an account.
    static const AppUser user{.id = QStringLiteral("offline-user"),
                              .email = QStringLiteral("offline@quillbrook.invalid"),
                              .displayName = QStringLiteral("Offline")};
    return user;
}

OfflineAuthRepository::OfflineAuthRepository(MessageSource unavailableMessage)
    : m_unavailableMessage(std::move(unavailableMessage)) {}

QString OfflineAuthRepository::unavailableMessage() const {
    // Calling an empty std::function throws, hence the test.
    return m_unavailableMessage ? m_unavailableMessage()
                                : AppLocalizations::of(QStringLiteral("en")).accountUnavailable();
}

std::optional<AppUser> OfflineAuthRepository::currentUser() const {
    return offlineUser();
}

void OfflineAuthRepository::listenAuthStateChanges(QObject* context, AuthStateHandler handler) {
    // Qt drops the queued call if the context is destroyed first, so the handler does not run for
    // a dead receiver.
    QMetaObject::invokeMethod(
        context, [handler = std::move(handler)] { handler(offlineUser()); }, Qt::QueuedConnection);
}

QCoro::Task<AppUser> OfflineAuthRepository::signIn(QString, QString) {
    throw AppAuthException(unavailableMessage());
    // Never reached, but co_return makes this function a coroutine, so the exception is kept in
    // the task and raised when the caller awaits it.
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
