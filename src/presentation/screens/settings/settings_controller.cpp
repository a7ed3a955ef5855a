/*
 * Supplies the settings panel with the account card, the support links and the version line, and
 * signs the user out. The account texts are read from the notifier's state at each call and hang
 * on accountUser(), which decides whether there is a user to read. The links are filtered once at
 * construction and stay fixed, while account and language changes are passed on as signals so that
 * bindings read again.
 */
#include "presentation/screens/settings/settings_controller.h"

#include "core/constants/app_constants.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/screens/welcome/account_identity.h"
#include "presentation/widgets/common/app_links.h"

// The texts callback looks the container up at each call, so the version line follows the current
// language.
SettingsController::SettingsController(QObject* parent)
    : SettingsController(
          &AppContainer::instance()->authNotifierProvider(),
          [] { return AppContainer::instance()->trProvider(); },
          &AppContainer::instance()->languageNotifierProvider(),
          supportLinksOf(AppLinks::rateAppUrl(), AppLinks::privacyPolicyUrl(),
                         AppLinks::termsOfServiceUrl()),
          parent) {}

SettingsController::SettingsController(AuthNotifier* account, Texts texts,
                                       LanguageNotifier* language, QList<SupportLink> links,
                                       QObject* parent)
    : QObject(parent)
    , m_account(account)
    , m_texts(std::move(texts))
    , m_links(std::move(links)) {
    // Account and language may both be null: the panel then shows no account user and simply gets
    // no change signals from the missing one.
    if (account) {
        connect(account, &StateNotifierBase::changed, this, &SettingsController::accountChanged);
    }
    if (language) {
        connect(language, &LanguageNotifier::languageChanged, this,
                &SettingsController::textsChanged);
    }
}

QList<SupportLink> SettingsController::supportLinksOf(const QString& rateAppUrl,
                                                      const QString& privacyPolicyUrl,
                                                      const QString& termsOfServiceUrl) {
    const QList<SupportLink> all{
        {QStringLiteral("rateApp"), QStringLiteral("star"), rateAppUrl},
        {QStringLiteral("privacyPolicy"), QStringLiteral("shield"), privacyPolicyUrl},
        {QStringLiteral("termsOfService"), QStringLiteral("document"), termsOfServiceUrl},
    };
    QList<SupportLink> set;
    // The order of the full list is kept: with no privacy link set, the rows are "rateApp" and
    // then "termsOfService".
    for (const SupportLink& link : all) {
        if (AppLinks::has(link.url)) {
            set.append(link);
        }
    }
    return set;
}

// Guards the getters below, which dereference the state's user only after this gave true. The
// account pointer turns null when its notifier is destroyed, and the answer is then false.
bool SettingsController::accountUser() const {
    return m_account && m_account->state().status == AuthStatus::authenticated &&
           AccountIdentity::isAccountUser(m_account->state().user);
}

QString SettingsController::avatarLetter() const {
    return accountUser() ? AccountIdentity::avatarLetter(*m_account->state().user) : QString();
}

QString SettingsController::displayName() const {
    return accountUser() ? m_account->state().user->displayName.value_or(QString()) : QString();
}

QString SettingsController::email() const {
    return accountUser() ? m_account->state().user->email : QString();
}

QString SettingsController::versionLine() const {
    return m_texts().version() + u' ' + AppConstants::applicationVersion;
}

QVariantList SettingsController::supportLinkList() const {
    QVariantList rows;
    for (const SupportLink& link : m_links) {
        rows.append(QVariantMap{{QStringLiteral("titleKey"), link.titleKey},
                                {QStringLiteral("icon"), link.icon},
                                {QStringLiteral("url"), link.url}});
    }
    return rows;
}

// Nothing of the controller is touched after the wait, so the sign-out may finish after the panel
// is gone. With no account left it completes at once.
QCoro::Task<> SettingsController::runSignOut() {
    const QPointer<AuthNotifier> account = m_account;
    if (!account) {
        co_return;
    }
    try {
        auto signingOut = account->signOut();
        co_await signingOut;
    } catch (...) {
        // Not an account failure: the screen goes home all the same.
    }
}

QCoro::QmlTask SettingsController::signOut() {
    return runSignOut();
}
