/*
 * Answers account requests through the service's client and translates its sessions, responses and
 * errors into the application's own types. Users from a session, a state change or a response all
 * pass through mapUser. Each asynchronous call catches whatever fails and hands it to
 * rethrowAsAuthFailure, so its callers have one exception type to handle.
 */
#include "data/repositories/auth_repository_impl.h"

#include "core/errors/app_exceptions.h"
#include "data/services/auth_api_exception.h"
#include "data/services/auth_client.h"

#include <QJsonObject>

namespace {

std::optional<AppUser> mapUser(const std::optional<QJsonObject>& user) {
    if (!user) {
        return std::nullopt;
    }
    // Missing metadata becomes an empty object, so the lookup needs no check of its own. A display
    // name that is absent or not a text ends up as none.
    const QJsonValue displayName = user->value(u"user_metadata").toObject().value(u"display_name");
    return AppUser{
        .id = user->value(u"id").toString(),
        .email = user->value(u"email").toString(),
        .displayName =
            displayName.isString() ? std::optional(displayName.toString()) : std::nullopt,
    };
}

// Every failure leaves as an AppAuthException: the service's own message unchanged, our own
// account failures as they are, anything else behind the operation's prefix.
[[noreturn]] void rethrowAsAuthFailure(const QString& prefix) {
    // Rethrowing the current exception lets the handlers sort it by type. This works only inside a
    // catch block: with no exception in flight, the bare throw ends the program.
    try {
        throw;
    } catch (const AuthApiException& e) {
        throw AppAuthException(e.message());
    } catch (const AppAuthException&) {
        // This keeps a message such as "Sign in failed: no user returned", thrown inside signIn
        // itself, from getting the prefix a second time.
        throw;
    } catch (const AppException& e) {
        throw AppAuthException(prefix + e.message());
    } catch (const std::exception& e) {
        throw AppAuthException(prefix + QString::fromUtf8(e.what()));
    } catch (...) {
        throw AppAuthException(prefix + QStringLiteral("unknown error"));
    }
}

} // namespace

AuthRepositoryImpl::AuthRepositoryImpl(AuthClient& client)
    : m_client(client) {}

std::optional<AppUser> AuthRepositoryImpl::currentUser() const {
    const auto& session = m_client.currentSession();
    // A session that carries no user gives the same answer as no session at all.
    return session ? mapUser(session->user) : std::nullopt;
}

void AuthRepositoryImpl::listenAuthStateChanges(QObject* context, AuthStateHandler handler) {
    // Qt drops the connection when the context object is destroyed, so the handler is not called
    // after that. The kind of event is ignored: the handler gets the user, or none.
    QObject::connect(
        &m_client, &AuthClient::authStateChanged, context,
        [handler = std::move(handler)](AuthChangeEvent, const std::optional<AuthSession>& session) {
            handler(session ? mapUser(session->user) : std::nullopt);
        });
}

QCoro::Task<AppUser> AuthRepositoryImpl::signIn(QString email, QString password) {
    try {
        const AuthResponse response = co_await m_client.signInWithPassword(email, password);
        const std::optional<AppUser> user = mapUser(response.user);
        if (!user) {
            throw AppAuthException(QStringLiteral("Sign in failed: no user returned"));
        }
        co_return *user;
    } catch (...) {
        rethrowAsAuthFailure(QStringLiteral("Sign in failed: "));
    }
}

QCoro::Task<AppUser> AuthRepositoryImpl::signUp(std::optional<QString> displayName, QString email,
                                                QString password) {
    try {
        std::optional<QJsonObject> metadata;
        if (displayName) {
            // The key is the one mapUser reads back. Without a display name no metadata object is
            // passed, rather than an empty one.
            metadata = QJsonObject{{"display_name", *displayName}};
        }
        const AuthResponse response = co_await m_client.signUp(email, password, metadata);
        const std::optional<AppUser> user = mapUser(response.user);
        if (!user) {
            throw AppAuthException(QStringLiteral("Sign up failed: no user returned"));
        }
        co_return *user;
    } catch (...) {
        rethrowAsAuthFailure(QStringLiteral("Sign up failed: "));
    }
}

QCoro::Task<> AuthRepositoryImpl::resetPassword(QString email) {
    try {
        co_await m_client.resetPasswordForEmail(email);
    } catch (...) {
        rethrowAsAuthFailure(QStringLiteral("Password reset failed: "));
    }
}

QCoro::Task<> AuthRepositoryImpl::signOut() {
    try {
        co_await m_client.signOut();
    } catch (...) {
        rethrowAsAuthFailure(QStringLiteral("Sign out failed: "));
    }
}
