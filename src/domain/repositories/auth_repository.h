#pragma once

#include "domain/entities/app_user.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

/// The account store. Every failure of an operation is an AppAuthException whose message is the
/// text to show the user.
class AuthRepository {
public:
    using AuthStateHandler = std::function<void(const std::optional<AppUser>&)>;

    virtual ~AuthRepository() = default;

    /// The user of the current session, none without one.
    virtual std::optional<AppUser> currentUser() const = 0;

    /// Calls `handler` on `context`'s thread with the session's user (none when the session
    /// ended) at every change of the authentication state, until `context` is destroyed.
    virtual void listenAuthStateChanges(QObject* context, AuthStateHandler handler) = 0;

    virtual QCoro::Task<AppUser> signIn(QString email, QString password) = 0;
    /// Sends the display name as user metadata when one is given ("" counts as a name).
    virtual QCoro::Task<AppUser> signUp(std::optional<QString> displayName, QString email,
                                        QString password) = 0;
    virtual QCoro::Task<> resetPassword(QString email) = 0;
    virtual QCoro::Task<> signOut() = 0;
};
