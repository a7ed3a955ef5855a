/*
 * Turns typed form fields into messages and holds no state. The sign-in and sign-up checks share
 * checkEmail and judge every field in one pass, so several messages can show together.
 */
#include "presentation/screens/auth/account_form_rules.h"

namespace {
constexpr qsizetype minimumPasswordLength = 6;

QString checkEmail(const AppLocalizations& tr, const QString& email) {
    // The trimmed text is judged because the controllers send it trimmed: "  " gives emailRequired
    // and " abc " gives invalidEmail.
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty()) {
        return tr.emailRequired();
    }
    if (!trimmed.contains(u'@')) {
        return tr.invalidEmail();
    }
    return {};
}
} // namespace

SignInChecks checkSignIn(const AppLocalizations& tr, const QString& email,
                         const QString& password) {
    return SignInChecks{.email = checkEmail(tr, email),
                        .password = password.isEmpty() ? tr.passwordRequired() : QString()};
}

SignUpChecks checkSignUp(const AppLocalizations& tr, const QString& email, const QString& password,
                         const QString& confirmation) {
    // The password gets one message at most, the empty case first: "" gives passwordRequired,
    // "12345" has 5 characters and gives passwordTooShort, "123456" passes.
    QString passwordMessage;
    if (password.isEmpty()) {
        passwordMessage = tr.passwordRequired();
    } else if (password.size() < minimumPasswordLength) {
        passwordMessage = tr.passwordTooShort();
    }
    // The confirmation is compared even when the password failed: an empty password with the
    // confirmation "x" gives both messages.
    return SignUpChecks{.email = checkEmail(tr, email),
                        .password = passwordMessage,
                        .confirmation =
                            confirmation != password ? tr.passwordsDoNotMatch() : QString()};
}

std::optional<QString> displayNameFrom(const QString& fullName) {
    const QString trimmed = fullName.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

QString fullNameLabel(const AppLocalizations& texts) {
    return texts.fullName() + QStringLiteral(" (optional)");
}
