#pragma once

#include "domain/repositories/auth_repository.h"

#include <functional>

/// The account store of a build or a run without the hosted service: one fixed local identity
/// that the screens and the project stores treat like a guest. It checks no credentials, so it
/// refuses to pretend that a sign-in, a sign-up or a recovery e-mail succeeded.
class OfflineAuthRepository final : public AuthRepository {
public:
    /// Gives the message of a refused operation in the interface's language at that moment.
    using MessageSource = std::function<QString()>;

    /// With no source the message is in English.
    explicit OfflineAuthRepository(MessageSource unavailableMessage = {});

    static const AppUser& offlineUser();
    /// The message of every refused account operation.
    QString unavailableMessage() const;

    std::optional<AppUser> currentUser() const override;
    /// Delivers the offline user once, on the next turn of the event loop.
    void listenAuthStateChanges(QObject* context, AuthStateHandler handler) override;
    QCoro::Task<AppUser> signIn(QString email, QString password) override;
    QCoro::Task<AppUser> signUp(std::optional<QString> displayName, QString email,
                                QString password) override;
    QCoro::Task<> resetPassword(QString email) override;
    QCoro::Task<> signOut() override;

private:
    MessageSource m_unavailableMessage;
};
