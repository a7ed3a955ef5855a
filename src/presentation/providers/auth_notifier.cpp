#include "presentation/providers/auth_notifier.h"

#include "core/errors/app_exceptions.h"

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
} // namespace

const QString& AuthNotifier::confirmAddressMessage() {
    static const QString message = QStringLiteral(
        "Your account was created. Confirm your e-mail address with the link we sent, then sign "
        "in.");
    return message;
}

AuthNotifier::AuthNotifier(std::shared_ptr<AuthRepository> repository, QObject* parent)
    : StateNotifier<AuthState>(initialState(*repository), parent)
    , m_repository(std::move(repository)) {
    m_repository->listenAuthStateChanges(this, [this](const std::optional<AppUser>& user) {
        setState(user ? AuthState{.status = AuthStatus::authenticated, .user = user}
                      : AuthState::signedOut());
    });
}

template <typename Attempt> QCoro::Task<> AuthNotifier::authenticate(Attempt attempt) {
    setState(state().copyWith({.status = AuthStatus::loading}));
    try {
        co_await attempt();
    } catch (const AppAuthException& e) {
        setState(failedState(e.message()));
    } catch (...) {
        setState(failedState(QStringLiteral("An unexpected error occurred")));
    }
}

QCoro::Task<> AuthNotifier::signIn(QString email, QString password) {
    co_await authenticate([this, email, password]() -> QCoro::Task<> {
        const AppUser user = co_await m_repository->signIn(email, password);
        setState(AuthState{.status = AuthStatus::authenticated, .user = user});
    });
}

QCoro::Task<> AuthNotifier::signUp(std::optional<QString> displayName, QString email,
                                   QString password) {
    co_await authenticate([this, displayName, email, password]() -> QCoro::Task<> {
        const AppUser user = co_await m_repository->signUp(displayName, email, password);
        // An account whose address awaits confirmation has no session yet: it is not signed in.
        const std::optional<AppUser> sessionUser = m_repository->currentUser();
        if (!sessionUser || sessionUser->id != user.id) {
            setState(failedState(confirmAddressMessage()));
            co_return;
        }
        setState(AuthState{.status = AuthStatus::authenticated, .user = user});
    });
}

QCoro::Task<> AuthNotifier::resetPassword(QString email) {
    try {
        co_await m_repository->resetPassword(email);
    } catch (const AppAuthException& e) {
        setState(state().copyWith({.errorMessage = e.message()}));
    }
}

QCoro::Task<> AuthNotifier::signOut() {
    try {
        co_await m_repository->signOut();
        setState(AuthState::signedOut());
    } catch (const AppAuthException& e) {
        setState(state().copyWith({.errorMessage = e.message()}));
    }
}

void AuthNotifier::clearError() {
    setState(state().copyWith({}));
}
