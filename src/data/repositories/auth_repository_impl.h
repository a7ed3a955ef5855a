#pragma once

#include "domain/repositories/auth_repository.h"

class AuthClient;

/// The account store of the hosted service, over its client.
class AuthRepositoryImpl final : public AuthRepository {
public:
    /// `client` must outlive the store.
    explicit AuthRepositoryImpl(AuthClient& client);

    std::optional<AppUser> currentUser() const override;
    void listenAuthStateChanges(QObject* context, AuthStateHandler handler) override;
    QCoro::Task<AppUser> signIn(QString email, QString password) override;
    QCoro::Task<AppUser> signUp(std::optional<QString> displayName, QString email,
                                QString password) override;
    QCoro::Task<> resetPassword(QString email) override;
    QCoro::Task<> signOut() override;

private:
    AuthClient& m_client;
};
