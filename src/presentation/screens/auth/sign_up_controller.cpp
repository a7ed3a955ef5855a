/*
 * Checks the sign-up form and sends the request through the account notifier, with signUp as the
 * QML entry to submit. The checks are stored and announced before anything is sent, so messages
 * from an earlier attempt disappear once the form passes. The confirmation serves the check alone
 * and is not sent.
 */
#include "presentation/screens/auth/sign_up_controller.h"

#include "presentation/providers/auth_notifier.h"

SignUpController::SignUpController(QObject* parent)
    : AccountFormController(parent) {}

SignUpController::SignUpController(AuthNotifier* account, Texts texts, SnackBarHelper* snacks,
                                   QObject* parent)
    : AccountFormController(account, std::move(texts), snacks, parent) {}

QString SignUpController::fullNameLabel() const {
    // The leading :: picks the free function; without it the member of the same name hides it and
    // the call does not compile.
    return ::fullNameLabel(texts());
}

QCoro::Task<bool> SignUpController::submit(QString fullName, QString email, QString password,
                                           QString confirmation) {
    m_checks = checkSignUp(texts(), email, password, confirmation);
    emit checksChanged();
    AuthNotifier* notifier = account();
    if (!m_checks.passes() || notifier == nullptr) {
        co_return false;
    }
    notifier->clearError();
    auto request =
        notifier->signUp(displayNameFrom(fullName), email.trimmed(), std::move(password));
    co_await request;
    co_return true;
}

QCoro::QmlTask SignUpController::signUp(const QString& fullName, const QString& email,
                                        const QString& password, const QString& confirmation) {
    // submit takes its texts by value, so its copies stay valid during the request after these
    // references have ended.
    return submit(fullName, email, password, confirmation);
}
