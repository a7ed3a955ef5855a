#pragma once

#include "core/utils/state_notifier.h"
#include "domain/repositories/auth_repository.h"
#include "presentation/providers/auth_state.h"

#include <qcoro/qcorotask.h>

#include <memory>

/// The account state. Follows the store's authentication events and writes the outcome of
/// every account operation; failures end in the state's message, never in the caller, except
/// what is not an account failure in a password reset or a sign-out.
class AuthNotifier final : public StateNotifier<AuthState> {
public:
    /// The message left after a sign-up whose address must be confirmed before signing in.
    static const QString& confirmAddressMessage();

    explicit AuthNotifier(std::shared_ptr<AuthRepository> repository, QObject* parent = nullptr);

    QCoro::Task<> signIn(QString email, QString password);
    QCoro::Task<> signUp(std::optional<QString> displayName, QString email, QString password);
    QCoro::Task<> resetPassword(QString email);
    QCoro::Task<> signOut();
    void clearError();

private:
    // Each operation holds the store for its call, which may outlive this notifier.
    std::shared_ptr<AuthRepository> m_repository;
};
