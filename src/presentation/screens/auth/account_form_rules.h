#pragma once

#include "core/l10n/app_localizations.h"

#include <QString>

#include <optional>

/// The messages of a sign-in form's fields after a submission; an empty text passes.
struct SignInChecks {
    QString email;
    QString password;

    bool passes() const { return email.isEmpty() && password.isEmpty(); }
};

/// The messages of a sign-up form's fields after a submission; an empty text passes.
struct SignUpChecks {
    QString email;
    QString password;
    QString confirmation;

    bool passes() const { return email.isEmpty() && password.isEmpty() && confirmation.isEmpty(); }
};

/// The e-mail must hold something besides blanks and an "@"; the password must not be empty,
/// though blanks count as typed.
SignInChecks checkSignIn(const AppLocalizations& tr, const QString& email, const QString& password);

/// The sign-in checks, a password of at least six characters (blanks count), and a
/// confirmation equal to the password character for character.
SignUpChecks checkSignUp(const AppLocalizations& tr, const QString& email, const QString& password,
                         const QString& confirmation);

/// The sign-up form's full-name label: the field's name and that it is optional.
QString fullNameLabel(const AppLocalizations& texts);

/// The name sent with a new account: the typed full name trimmed, none when only blanks.
std::optional<QString> displayNameFrom(const QString& fullName);
