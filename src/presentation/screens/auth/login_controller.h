#pragma once

#include "presentation/screens/auth/account_form_controller.h"
#include "presentation/screens/auth/account_form_rules.h"

#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

/// The sign-in screen's checks and requests. The screen never navigates after a sign-in: the
/// gate replaces its navigator, and this controller with it.
class LoginController : public AccountFormController {
    Q_OBJECT
    QML_ELEMENT
    /// The fields' messages from the last submission; empty while a field passes.
    Q_PROPERTY(QString emailError READ emailError NOTIFY checksChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY checksChanged)
public:
    explicit LoginController(QObject* parent = nullptr);
    LoginController(AuthNotifier* account, Texts texts, SnackBarHelper* snacks,
                    QObject* parent = nullptr);

    QString emailError() const { return m_checks.email; }
    QString passwordError() const { return m_checks.password; }

    /// Checks the form; when it passes, clears the stored failure and signs in with the
    /// trimmed e-mail and the password as typed. Gives whether the request was sent.
    QCoro::Task<bool> submit(QString email, QString password);
    Q_INVOKABLE QCoro::QmlTask signIn(const QString& email, const QString& password);

    /// Asks for a recovery e-mail to the trimmed address, unchecked. Gives the message shown:
    /// "enter your e-mail first", "sent", or nothing when the request failed (its account
    /// failure then stands in the banner).
    QCoro::Task<QString> requestPasswordReset(QString email);
    Q_INVOKABLE QCoro::QmlTask forgotPassword(const QString& email);

    /// The user goes on as a guest: the stored failure is dropped.
    Q_INVOKABLE void continueAsGuest();

signals:
    void checksChanged();

private:
    SignInChecks m_checks;
};
