#pragma once

#include "domain/entities/app_user.h"

#include <QString>

#include <optional>

/// How the home screen and its settings panel present whoever is signed in. The offline user
/// and nobody are both guests: they see the sign-in entries and share the local projects.
namespace AccountIdentity {

/// A user is present and is not the offline account.
bool isAccountUser(const std::optional<AppUser>& user);

/// The display name, or the e-mail when the name is missing or empty.
QString label(const AppUser& user);

/// One upper-case letter: the first of the display name when there is one (even an empty
/// one), else of the e-mail; "?" when that text is empty.
QString avatarLetter(const AppUser& user);

} // namespace AccountIdentity
