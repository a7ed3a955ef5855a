#include "data/services/auth_client.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/life_guard.h"
#include "data/services/auth_api_exception.h"
#include "data/services/http_exchange.h"
#include "data/services/keychain_session_store.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace {

AuthClient* currentClient = nullptr;

// The longest single wait a QTimer takes; a later renewal is simply checked again then.
constexpr qint64 maximumTimerDelay = std::numeric_limits<int>::max();

// Arguments of awaited calls are named objects, never temporaries: GCC 12 mishandles the
// lifetime of temporaries inside an awaiting expression.
const QByteArray post = QByteArrayLiteral("POST");
const QByteArray get = QByteArrayLiteral("GET");
const QString tokenEndpoint = QStringLiteral("token");
const QString signupEndpoint = QStringLiteral("signup");
const QString recoverEndpoint = QStringLiteral("recover");
const QString logoutEndpoint = QStringLiteral("logout");
const QString userEndpoint = QStringLiteral("user");
const QUrlQuery noQuery;
const std::optional<QJsonObject> noBody;

// Long enough for any real message of the service, short enough to sit in a sign-in form.
constexpr qsizetype longestShownMessage = 300;

// Embeddings, overrides and isolates: they make the text after them read in another order than
// it was written.
bool isBidiControl(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

/// The service's words as plain text fit for one line of a form: control characters and
/// bidirectional controls removed, runs of white space folded into one space, and past
/// longestShownMessage characters cut short with "…".
QString shownMessage(const QString& text) {
    QString shown;
    bool spacePending = false;
    // Reads no further than it needs to know the message is too long.
    for (qsizetype i = 0; i < text.size() && shown.size() <= longestShownMessage; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            if (spacePending) {
                shown += u' ';
                spacePending = false;
            }
            shown += c;
            shown += text.at(++i);
            continue;
        }
        if (c.isSpace()) {
            spacePending = !shown.isEmpty();
            continue;
        }
        // A lone surrogate half is not a character at all.
        if (c.isSurrogate() || c.category() == QChar::Other_Control || isBidiControl(c.unicode())) {
            continue;
        }
        if (spacePending) {
            shown += u' ';
            spacePending = false;
        }
        shown += c;
    }
    if (shown.size() <= longestShownMessage) {
        return shown;
    }
    // Cut between two characters as a reader sees them, never inside one.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, shown);
    characters.setPosition(longestShownMessage - 1);
    if (!characters.isAtBoundary()) {
        characters.toPreviousBoundary();
    }
    shown.truncate(std::max<qsizetype>(characters.position(), 0));
    while (shown.endsWith(u' ')) {
        shown.chop(1);
    }
    return shown + QChar(0x2026);
}

QString serviceMessage(const QJsonObject& answer) {
    // The service has used each of these names for its message over its versions.
    for (const auto* key : {"msg", "message", "error_description", "error"}) {
        const QString text = shownMessage(answer.value(QLatin1String(key)).toString());
        if (!text.isEmpty()) {
            return text;
        }
    }
    return {};
}

/// Deletes an exchange when the request is over, unless it went with the client.
struct ExchangeRelease {
    QPointer<HttpExchange> exchange;
    ~ExchangeRelease() { delete exchange.data(); }
};

AppException closedClient() {
    return AppException(QStringLiteral("the account client was closed"));
}

QJsonObject textFields(const QString& key, const QString& value) {
    QJsonObject fields;
    fields.insert(key, value);
    return fields;
}

QJsonObject credentials(const QString& email, const QString& password) {
    QJsonObject fields = textFields(QStringLiteral("email"), email);
    fields.insert(QStringLiteral("password"), password);
    return fields;
}

} // namespace

AuthClient::AuthClient(AuthClientSettings settings, std::shared_ptr<SessionStore> store,
                       QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_store(std::move(store)) {
    m_refreshTimer.setSingleShot(true);
    // A coarse timer may fire a twentieth early, and the minimum delay between renewals is a
    // minimum.
    m_refreshTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { refreshSession(); });
}

AuthClient::~AuthClient() {
    if (currentClient == this) {
        currentClient = nullptr;
    }
}

AuthClient* AuthClient::instance() {
    return currentClient;
}

QCoro::Task<> AuthClient::initialize() {
    const LifeGuard alive(this);
    const std::shared_ptr<SessionStore> store = m_store;
    const std::optional<QByteArray> kept = co_await store->load();
    if (!alive || !kept) {
        co_return;
    }
    std::optional<AuthSession> session = AuthSession::fromKeptText(*kept);
    if (!session) {
        m_store->clear();
        co_return;
    }
    m_session = std::move(session);
    emit authStateChanged(AuthChangeEvent::initialSession, m_session);
    scheduleRefreshBeforeExpiry();
}

QCoro::Task<AuthResponse> AuthClient::signInWithPassword(QString email, QString password) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
    const QJsonObject body = credentials(email, password);
    const LifeGuard alive(this);
    const QJsonObject answer = co_await send(post, tokenEndpoint, query, body);
    if (!alive) {
        throw closedClient();
    }
    AuthResponse response;
    response.session = AuthSession::fromTokenAnswer(answer, QDateTime::currentDateTimeUtc());
    if (response.session) {
        response.user = response.session->user;
        setSession(*response.session, AuthChangeEvent::signedIn);
    } else if (answer.value(u"user").isObject()) {
        response.user = answer.value(u"user").toObject();
    }
    co_return response;
}

QCoro::Task<AuthResponse> AuthClient::signUp(QString email, QString password,
                                             std::optional<QJsonObject> data) {
    QJsonObject body = credentials(email, password);
    if (data) {
        body.insert(QStringLiteral("data"), *data);
    }
    const LifeGuard alive(this);
    const QJsonObject answer = co_await send(post, signupEndpoint, noQuery, body);
    if (!alive) {
        throw closedClient();
    }
    const QDateTime receivedAt = QDateTime::currentDateTimeUtc();
    AuthResponse response;
    // With the address confirmed at once the answer is a session; while it awaits confirmation
    // it is the bare user (or a user with a null session).
    response.session = AuthSession::fromTokenAnswer(answer, receivedAt);
    if (!response.session && answer.value(u"session").isObject()) {
        response.session =
            AuthSession::fromTokenAnswer(answer.value(u"session").toObject(), receivedAt);
    }
    if (response.session) {
        response.user = response.session->user;
    } else if (answer.value(u"user").isObject()) {
        response.user = answer.value(u"user").toObject();
    } else if (!answer.value(u"id").toString().isEmpty()) {
        response.user = answer;
    }
    if (response.session) {
        setSession(*response.session, AuthChangeEvent::signedIn);
    }
    co_return response;
}

QCoro::Task<> AuthClient::resetPasswordForEmail(QString email) {
    const QJsonObject body = textFields(QStringLiteral("email"), email);
    co_await send(post, recoverEndpoint, noQuery, body);
}

QCoro::Task<> AuthClient::signOut() {
    if (!m_session) {
        co_return;
    }
    const QString accessToken = m_session->accessToken;
    removeSession();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("global"));
    try {
        const QJsonObject body;
        co_await send(post, logoutEndpoint, query, body, accessToken);
    } catch (const AuthApiException& e) {
        // The service no longer knows the session: it is over there as well.
        const int status = e.httpStatus();
        if (status != 401 && status != 403 && status != 404) {
            throw;
        }
    }
}

QCoro::Task<QJsonObject> AuthClient::getUser() {
    if (!m_session) {
        throw AppException(QStringLiteral("nobody is signed in"));
    }
    const QString accessToken = m_session->accessToken;
    co_return co_await send(get, userEndpoint, noQuery, noBody, accessToken);
}

QCoro::Task<QJsonObject> AuthClient::send(QByteArray verb, QString endpoint, QUrlQuery query,
                                          std::optional<QJsonObject> body,
                                          std::optional<QString> accessToken) {
    QUrl url = m_settings.projectUrl;
    QString path = url.path();
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    url.setPath(path + QStringLiteral("/auth/v1/") + endpoint);
    url.setQuery(query);

    HttpExchange::Request request{
        .verb = verb,
        .url = url,
        .headers = {{"apikey", m_settings.anonKey.toUtf8()},
                    {"Authorization",
                     "Bearer " + accessToken.value_or(m_settings.anonKey).toUtf8()},
                    {"Accept", "application/json"},
                    {"Content-Type", "application/json"},
                    // Uncompressed, the size limit bounds what is held, not what a small
                    // compressed body expands to.
                    {"Accept-Encoding", "identity"}},
        .body = body ? std::optional(QJsonDocument(*body).toJson(QJsonDocument::Compact))
                     : std::nullopt,
    };
    // A child of the client, so that it goes with the client: a request still waiting then
    // ends as closed.
    auto* exchange = new HttpExchange(std::move(request), m_settings.maximumAnswerSize,
                                      m_settings.requestTimeout, this);
    const ExchangeRelease release{exchange};
    const LifeGuard alive(this);
    co_await exchange->ended();
    if (!alive || !release.exchange) {
        throw closedClient();
    }

    switch (exchange->failure()) {
    case HttpExchange::Failure::overdue:
        throw AppException(QStringLiteral("the account service did not answer in time"));
    case HttpExchange::Failure::tooLarge:
        throw AppException(QStringLiteral("the account service sent an answer that is too large"));
    case HttpExchange::Failure::unreachable:
        throw AppException(QStringLiteral("the account service could not be reached (%1)")
                               .arg(exchange->errorString()));
    case HttpExchange::Failure::malformed:
        throw AppException(QStringLiteral("the account service sent an unreadable answer (%1)")
                               .arg(exchange->errorString()));
    case HttpExchange::Failure::unsendable:
        throw AppException(QStringLiteral("the account client could not send its request (%1)")
                               .arg(exchange->errorString()));
    case HttpExchange::Failure::none:
        break;
    }
    // Redirects are never followed: credentials go to the configured address and nowhere else.
    const int status = exchange->status();
    const QByteArray data = exchange->body();
    if (status >= 300 && status < 400) {
        throw AppException(
            QStringLiteral("the account service answered with a redirection (HTTP %1)")
                .arg(status));
    }
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (status >= 400) {
        const QString message = serviceMessage(document.object());
        if (message.isEmpty()) {
            throw AppException(
                QStringLiteral("the account service answered with HTTP status %1").arg(status));
        }
        throw AuthApiException(message, status);
    }
    if (data.trimmed().isEmpty()) {
        co_return QJsonObject{};
    }
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        throw AppException(QStringLiteral("the account service sent an answer that is not valid "
                                          "JSON"));
    }
    co_return document.object();
}

void AuthClient::setSession(AuthSession session, AuthChangeEvent event) {
    m_session = std::move(session);
    m_store->save(m_session->toKeptText());
    scheduleRefreshBeforeExpiry();
    emit authStateChanged(event, m_session);
}

void AuthClient::removeSession() {
    m_refreshTimer.stop();
    m_session.reset();
    m_store->clear();
    emit authStateChanged(AuthChangeEvent::signedOut, std::nullopt);
}

void AuthClient::scheduleRefresh(std::chrono::milliseconds delay) {
    qint64 wait = delay.count();
    if (m_sinceLastRefresh.isValid()) {
        const qint64 minimum =
            std::clamp<qint64>(m_settings.minimumRefreshDelay.count(), 0, maximumTimerDelay);
        wait = std::max(wait, minimum - m_sinceLastRefresh.elapsed());
    }
    m_refreshTimer.start(int(std::clamp<qint64>(wait, 0, maximumTimerDelay)));
}

void AuthClient::scheduleRefreshBeforeExpiry() {
    if (!m_session) {
        return;
    }
    const qint64 untilExpiry = QDateTime::currentDateTimeUtc().msecsTo(m_session->expiresAt);
    qint64 beforeMargin = 0;
    if (qSubOverflow(untilExpiry, qint64(m_settings.refreshMargin.count()), &beforeMargin)) {
        beforeMargin = untilExpiry < 0 ? std::numeric_limits<qint64>::min()
                                       : std::numeric_limits<qint64>::max();
    }
    // A token that lives shorter than the margin is renewed at half its life, not at once:
    // renewing it at once would ask for new tokens in a tight loop.
    scheduleRefresh(std::chrono::milliseconds(std::max(beforeMargin, untilExpiry / 2)));
}

QCoro::Task<> AuthClient::refreshSession() {
    if (!m_session || m_refreshing) {
        co_return;
    }
    m_refreshing = true;
    m_sinceLastRefresh.start();
    const LifeGuard alive(this);
    const QString refreshToken = m_session->refreshToken;
    // A sign-in or sign-out while the renewal ran makes its outcome stale.
    const auto stillCurrent = [this, &alive, refreshToken] {
        return alive && m_session && m_session->refreshToken == refreshToken;
    };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    try {
        const QJsonObject body = textFields(QStringLiteral("refresh_token"), refreshToken);
        const QJsonObject answer = co_await send(post, tokenEndpoint, query, body);
        std::optional<AuthSession> renewed =
            AuthSession::fromTokenAnswer(answer, QDateTime::currentDateTimeUtc());
        if (!renewed) {
            throw AppException(QStringLiteral("the account service renewed no session"));
        }
        if (stillCurrent()) {
            setSession(std::move(*renewed), AuthChangeEvent::tokenRefreshed);
        }
    } catch (const AuthApiException& e) {
        if (stillCurrent()) {
            if (e.httpStatus() < 500) {
                // The service refused the refresh token: the session is over.
                removeSession();
            } else {
                scheduleRefresh(m_settings.refreshRetryDelay);
            }
        }
    } catch (...) {
        // Unreachable or unreadable: keep the session and try again later.
        if (stillCurrent()) {
            scheduleRefresh(m_settings.refreshRetryDelay);
        }
    }
    if (alive) {
        m_refreshing = false;
    }
}

QCoro::Task<AuthClient*> initializeAuthClient(AuthClientSettings settings,
                                              std::shared_ptr<SessionStore> store, QObject* owner) {
    if (!settings.isUsable() || !store) {
        co_return nullptr;
    }
    auto* client = new AuthClient(std::move(settings), std::move(store), owner);
    try {
        co_await client->initialize();
    } catch (...) {
        delete client;
        co_return nullptr;
    }
    currentClient = client;
    co_return client;
}

QCoro::Task<AuthClient*> initializeAuthClient() {
    const AuthClientSettings settings = authBuildSettings();
    const std::shared_ptr<SessionStore> store = std::make_shared<KeychainSessionStore>();
    co_return co_await initializeAuthClient(settings, store, QCoreApplication::instance());
}
