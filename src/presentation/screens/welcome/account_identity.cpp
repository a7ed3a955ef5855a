#include "presentation/screens/welcome/account_identity.h"

#include "data/repositories/offline_auth_repository.h"

namespace AccountIdentity {

bool isAccountUser(const std::optional<AppUser>& user) {
    return user.has_value() && user->id != OfflineAuthRepository::offlineUser().id;
}

QString label(const AppUser& user) {
    if (user.displayName.has_value() && !user.displayName->isEmpty()) {
        return *user.displayName;
    }
    return user.email;
}

QString avatarLetter(const AppUser& user) {
    // A present but empty name still counts as the name: its letter is then "?".
    const QString& source = user.displayName.has_value() ? *user.displayName : user.email;
    if (source.isEmpty()) {
        return QStringLiteral("?");
    }
    return source.left(1).toUpper();
}

} // namespace AccountIdentity
