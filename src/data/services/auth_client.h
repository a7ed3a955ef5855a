#pragma once

#include "data/services/auth_client_settings.h"
#include "data/services/auth_session.h"
#include "data/services/session_store.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <QUrlQuery>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

enum class AuthChangeEvent { initialSession, signedIn, signedOut, tokenRefreshed };

/// What a sign-in or sign-up answered: the user, and the session when the service opened one.
struct AuthResponse {
    std::optional<AuthSession> session;
    std::optional<QJsonObject> user;
};

/// Client of the hosted account service's REST interface ("/auth/v1"). Keeps the current
/// session, renews its access token before it expires, keeps it in the session store across
/// runs, and signals every change.
///
/// Failures: AuthApiException for what the service itself refused, with its message;
/// AppException for everything else (unreachable, no answer in time, an answer too large or
/// unreadable). Requests go to the configured address only: redirects are never followed.
class AuthClient : public QObject {
    Q_OBJECT
public:
    AuthClient(AuthClientSettings settings, std::shared_ptr<SessionStore> store,
               QObject* parent = nullptr);
    ~AuthClient() override;

    /// The client set up for this run by initializeAuthClient, none when there is none.
    static AuthClient* instance();

    /// Restores the kept session, if any; its renewal then goes on without being waited for.
    QCoro::Task<> initialize();

    const std::optional<AuthSession>& currentSession() const { return m_session; }
    /// True while a renewal of the session waits for the service.
    bool isRefreshing() const { return m_refreshing; }

    QCoro::Task<AuthResponse> signInWithPassword(QString email, QString password);
    /// `data` becomes the user's metadata; none sends no metadata at all.
    QCoro::Task<AuthResponse> signUp(QString email, QString password,
                                     std::optional<QJsonObject> data);
    QCoro::Task<> resetPasswordForEmail(QString email);
    /// Ends the session here at once, then asks the service to revoke it; a refusal because the
    /// session was already gone there counts as done.
    QCoro::Task<> signOut();
    /// The service's current view of the signed-in user; AppException without a session.
    QCoro::Task<QJsonObject> getUser();

signals:
    void authStateChanged(AuthChangeEvent event, const std::optional<AuthSession>& session);

private:
    friend QCoro::Task<AuthClient*> initializeAuthClient(AuthClientSettings,
                                                         std::shared_ptr<SessionStore>, QObject*);

    QCoro::Task<QJsonObject> send(QByteArray verb, QString endpoint, QUrlQuery query,
                                  std::optional<QJsonObject> body,
                                  std::optional<QString> accessToken = std::nullopt);
    void setSession(AuthSession session, AuthChangeEvent event);
    void removeSession();
    void scheduleRefresh(std::chrono::milliseconds delay);
    void scheduleRefreshBeforeExpiry();
    QCoro::Task<> refreshSession();

    AuthClientSettings m_settings;
    std::shared_ptr<SessionStore> m_store;
    QTimer m_refreshTimer;
    std::optional<AuthSession> m_session;
    bool m_refreshing = false;
    /// Since the last renewal began; the next one waits at least the minimum delay after it.
    QElapsedTimer m_sinceLastRefresh;
};

/// Sets up the run's hosted account client (it becomes AuthClient::instance(), owned by
/// `owner`) and restores its kept session. Never fails: with unusable settings, or when the
/// set-up fails, it gives none and the application works with the offline account.
QCoro::Task<AuthClient*> initializeAuthClient(AuthClientSettings settings,
                                              std::shared_ptr<SessionStore> store, QObject* owner);
/// The same with this build's settings, the platform's secret store and the application as
/// owner.
QCoro::Task<AuthClient*> initializeAuthClient();
