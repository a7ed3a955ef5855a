#pragma once

#include "presentation/screens/auth/account_form_controller.h"
#include "presentation/screens/auth/account_form_rules.h"

#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

/// The sign-up screen's checks and request. The screen lies above the gate and stays after
/// the request, whatever its outcome; the gate below follows the account.
class SignUpController : public AccountFormController {
    Q_OBJECT
    QML_ELEMENT
    /// The fields' messages from the last submission; empty while a field passes.
    Q_PROPERTY(QString emailError READ emailError NOTIFY checksChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY checksChanged)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY checksChanged)
    /// The full-name field's label: the name is optional.
    Q_PROPERTY(QString fullNameLabel READ fullNameLabel NOTIFY textsChanged)
public:
    explicit SignUpController(QObject* parent = nullptr);
    SignUpController(AuthNotifier* account, Texts texts, SnackBarHelper* snacks,
                     QObject* parent = nullptr);

    QString emailError() const { return m_checks.email; }
    QString passwordError() const { return m_checks.password; }
    QString confirmationError() const { return m_checks.confirmation; }
    QString fullNameLabel() const;

    /// Checks the form; when it passes, clears the stored failure and signs up with the
    /// trimmed full name (none when blank), the trimmed e-mail and the password as typed.
    /// Gives whether the request was sent.
    QCoro::Task<bool> submit(QString fullName, QString email, QString password,
                             QString confirmation);
    Q_INVOKABLE QCoro::QmlTask signUp(const QString& fullName, const QString& email,
                                      const QString& password, const QString& confirmation);

signals:
    void checksChanged();

private:
    SignUpChecks m_checks;
};
