#pragma once

#include "presentation/providers/auth_status.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

#include <optional>

class AuthNotifier;

/// What the sign-in gate shows, from the account state: the navigator while someone is signed
/// in or nobody is, a spinner while a sign-in or sign-up request runs. When the state cannot be
/// read the gate shows the navigator with the home screen and does not follow it further.
class AuthGateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// "authenticated", "unauthenticated", "loading", or "unreadable".
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    /// Whether the navigator is shown (every status but loading).
    Q_PROPERTY(bool showsNavigator READ showsNavigator NOTIFY statusChanged)
    /// Whether a navigator created now starts with the home screen (else the sign-in screen).
    Q_PROPERTY(bool startsAtHome READ startsAtHome NOTIFY statusChanged)
public:
    /// Follows the account state of the run's container.
    explicit AuthGateController(QObject* parent = nullptr);
    /// Follows the given account state; none stands for a state that cannot be read.
    explicit AuthGateController(AuthNotifier* account, QObject* parent = nullptr);

    QString status() const;
    bool showsNavigator() const;
    bool startsAtHome() const;

signals:
    void statusChanged();
    /// The user signed out: the gate takes its navigator back to the first screen.
    void signedOut();

private:
    void follow();

    QPointer<AuthNotifier> m_account;
    std::optional<AuthStatus> m_status;
};
