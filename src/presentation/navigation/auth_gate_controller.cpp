/*
 * Keeps a copy of the account's status and derives from it what the gate shows. The constructor
 * takes the first status without a signal; each later change of the account runs through follow,
 * which emits only when the status differs from the copy. Without an account the copy stays empty,
 * and the queries answer from that.
 */
#include "presentation/navigation/auth_gate_controller.h"

#include "presentation/app/app_container.h"
#include "presentation/providers/auth_notifier.h"

namespace {
// The account state of the run, none when it cannot be read.
AuthNotifier* runAccount() {
    AppContainer* container = AppContainer::instance();
    if (container == nullptr) {
        return nullptr;
    }
    // An exception from the provider becomes a null account, which the constructor takes as an
    // unreadable state.
    try {
        return &container->authNotifierProvider();
    } catch (...) {
        return nullptr;
    }
}
} // namespace

AuthGateController::AuthGateController(QObject* parent)
    : AuthGateController(runAccount(), parent) {}

AuthGateController::AuthGateController(AuthNotifier* account, QObject* parent)
    : QObject(parent)
    , m_account(account) {
    if (account == nullptr) {
        return;
    }
    m_status = account->state().status;
    connect(account, &StateNotifierBase::changed, this, &AuthGateController::follow);
}

void AuthGateController::follow() {
    if (m_account == nullptr) {
        return;
    }
    const AuthStatus next = m_account->state().status;
    if (next == m_status) {
        return;
    }
    const std::optional<AuthStatus> previous = m_status;
    // Stored before the signals, so that slots reading the properties see the new status.
    m_status = next;
    emit statusChanged();
    // A failed sign-in, from loading to unauthenticated, emits statusChanged alone.
    if (previous == AuthStatus::authenticated && next == AuthStatus::unauthenticated) {
        emit signedOut();
    }
}

QString AuthGateController::status() const {
    if (!m_status) {
        return QStringLiteral("unreadable");
    }
    switch (*m_status) {
    case AuthStatus::authenticated:
        return QStringLiteral("authenticated");
    case AuthStatus::unauthenticated:
        return QStringLiteral("unauthenticated");
    case AuthStatus::loading:
        return QStringLiteral("loading");
    }
    return QStringLiteral("unreadable");
}

bool AuthGateController::showsNavigator() const {
    // An empty optional differs from every status, so an unreadable state passes this test and the
    // one in startsAtHome.
    return m_status != AuthStatus::loading;
}

bool AuthGateController::startsAtHome() const {
    return m_status != AuthStatus::unauthenticated;
}
