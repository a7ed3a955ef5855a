/*
 * Keeps the account state in step with the repository. The state starts from the current user;
 * after that both the repository's events and the operations below write it through setState.
 * Sign-in and sign-up go through loading to either a user or a message, while reset and sign-out
 * change the state only once the call has ended. Each operation checks its LifeGuard after
 * waiting, because the notifier may be destroyed in the meantime and must then not be touched.
 */
#include "presentation/providers/auth_notifier.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/life_guard.h"

namespace {
AuthState initialState(const AuthRepository& repository) {
    const std::optional<AppUser> user = repository.currentUser();
    if (!user) {
        return AuthState::signedOut();
    }
    return AuthState{.status = AuthStatus::authenticated, .user = user};
}

AuthState failedState(QString message) {
    return AuthState{.status = AuthStatus::unauthenticated, .errorMessage = std::move(message)};
}

// Rethrowing the stored exception lets one place sort it by type for both sign-in and sign-up.
// Only an account failure shows its own message; anything else gets a general text.
AuthState failedAuthentication(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AppAuthException& e) {
        return failedState(e.message());
    } catch (...) {
        return failedState(QStringLiteral("An unexpected error occurred"));
    }
}
} // namespace

const QString& AuthNotifier::confirmAddressMessage() {
    static const QString message = QStringLiteral(
        "Your account was created. Confirm your e-mail address with the link we sent, then sign "
        "in.");
    return message;
}

// The base class is initialised before m_repository takes over the pointer, so the parameter can
// still be read for the initial state. In the body it has been moved from, hence the use of the
// member.
AuthNotifier::AuthNotifier(std::shared_ptr<AuthRepository> repository, QObject* parent)
    : StateNotifier<AuthState>(initialState(*repository), parent)
    , m_repository(std::move(repository)) {
    m_repository->listenAuthStateChanges(this, [this](const std::optional<AppUser>& user) {
        setState(user ? AuthState{.status = AuthStatus::authenticated, .user = user}
                      : AuthState::signedOut());
    });
}

QCoro::Task<> AuthNotifier::signIn(QString email, QString password) {
    const LifeGuard alive(this);
    const std::shared_ptr<AuthRepository> repository = m_repository;
    // Loading keeps the user and drops any earlier error message, as copyWith does not carry
    // messages over.
    setState(state().copyWith({.status = AuthStatus::loading}));
    try {
        auto signingIn = repository->signIn(email, password);
        const AppUser user = co_await signingIn;
        if (alive) {
            setState(AuthState{.status = AuthStatus::authenticated, .user = user});
        }
    } catch (...) {
        if (alive) {
            setState(failedAuthentication(std::current_exception()));
        }
    }
}

QCoro::Task<> AuthNotifier::signUp(std::optional<QString> displayName, QString email,
                                   QString password) {
    const LifeGuard alive(this);
    const std::shared_ptr<AuthRepository> repository = m_repository;
    setState(state().copyWith({.status = AuthStatus::loading}));
    try {
        auto signingUp = repository->signUp(displayName, email, password);
        const AppUser user = co_await signingUp;
        if (!alive) {
            co_return;
        }
        // An account whose address awaits confirmation has no session yet: it is not signed in.
        const std::optional<AppUser> sessionUser = repository->currentUser();
        // The ids are compared because a session may belong to another account. With no session,
        // or one for a different id, the state becomes unauthenticated and carries the
        // confirmation message in its error field.
        if (sessionUser && sessionUser->id == user.id) {
            setState(AuthState{.status = AuthStatus::authenticated, .user = user});
        } else {
            setState(failedState(confirmAddressMessage()));
        }
    } catch (...) {
        if (alive) {
            setState(failedAuthentication(std::current_exception()));
        }
    }
}

QCoro::Task<> AuthNotifier::resetPassword(QString email) {
    const LifeGuard alive(this);
    const std::shared_ptr<AuthRepository> repository = m_repository;
    try {
        auto resetting = repository->resetPassword(email);
        co_await resetting;
    } catch (const AppAuthException& e) {
        if (alive) {
            // Only the message changes; status and user stay as they were, so a failed reset does
            // not sign anyone out.
            setState(state().copyWith({.errorMessage = e.message()}));
        }
    }
}

QCoro::Task<> AuthNotifier::signOut() {
    const LifeGuard alive(this);
    const std::shared_ptr<AuthRepository> repository = m_repository;
    try {
        auto signingOut = repository->signOut();
        co_await signingOut;
        if (alive) {
            setState(AuthState::signedOut());
        }
    } catch (const AppAuthException& e) {
        if (alive) {
            // After a failed sign-out the user and status are kept, since the session was not
            // reported as ended.
            setState(state().copyWith({.errorMessage = e.message()}));
        }
    }
}

void AuthNotifier::clearError() {
    // An empty set of changes keeps status and user but clears the message.
    setState(state().copyWith({}));
}
