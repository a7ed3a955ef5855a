/*
 * Checks the sign-in form and sends its requests through the account notifier. submit and
 * requestPasswordReset are the coroutines that do the work; signIn and forgotPassword wrap them
 * for QML. A true result from submit says only that the request was sent and has ended, so its
 * outcome has to be read from the account's state.
 */
#include "presentation/screens/auth/login_controller.h"

#include "core/utils/life_guard.h"
#include "presentation/providers/auth_notifier.h"

LoginController::LoginController(QObject* parent)
    : AccountFormController(parent) {}

LoginController::LoginController(AuthNotifier* account, Texts texts, SnackBarHelper* snacks,
                                 QObject* parent)
    : AccountFormController(account, std::move(texts), snacks, parent) {}

QCoro::Task<bool> LoginController::submit(QString email, QString password) {
    m_checks = checkSignIn(texts(), email, password);
    emit checksChanged();
    AuthNotifier* notifier = account();
    // False covers both a field with a message and an account notifier that is gone; nothing is
    // sent in either case.
    if (!m_checks.passes() || notifier == nullptr) {
        co_return false;
    }
    notifier->clearError();
    // The gate drops this screen while the request runs; the account lives on.
    auto request = notifier->signIn(email.trimmed(), std::move(password));
    // This controller may be destroyed during the wait, so no member is used after it.
    co_await request;
    co_return true;
}

QCoro::QmlTask LoginController::signIn(const QString& email, const QString& password) {
    return submit(email, password);
}

QCoro::Task<QString> LoginController::requestPasswordReset(QString email) {
    const QString address = email.trimmed();
    if (address.isEmpty()) {
        const QString message = texts().enterEmailFirst();
        showMessage(message);
        co_return message;
    }
    QPointer<AuthNotifier> notifier = account();
    if (notifier == nullptr) {
        co_return QString();
    }
    // The notifier writes its state only when the service refused: that is the failure.
    bool refused = false;
    // The slot writes into a local of this coroutine, so the connection must not outlast it:
    // disconnect ends it below, or Qt does when this controller is destroyed.
    const QMetaObject::Connection watch =
        connect(notifier, &StateNotifierBase::changed, this,
                [&refused, notifier] { refused = notifier->state().errorMessage.has_value(); });
    const LifeGuard alive(this);
    try {
        auto request = notifier->resetPassword(address);
        co_await request;
    } catch (...) {
        // Not an account failure: nothing to show.
        refused = true;
    }
    // Without the controller there are no texts or snack bar to use, and the watch has already
    // gone with it.
    if (!alive) {
        co_return QString();
    }
    disconnect(watch);
    if (refused) {
        co_return QString();
    }
    const QString message = texts().passwordResetSent();
    showMessage(message);
    co_return message;
}

QCoro::QmlTask LoginController::forgotPassword(const QString& email) {
    return requestPasswordReset(email);
}

void LoginController::continueAsGuest() {
    if (AuthNotifier* notifier = account()) {
        notifier->clearError();
    }
}
