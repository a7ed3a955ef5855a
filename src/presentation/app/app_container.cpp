#include "presentation/app/app_container.h"

#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/offline_auth_repository.h"
#include "data/services/auth_client.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/providers/translation_map.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QtGlobal>

namespace {
AppContainer* currentContainer = nullptr;
}

AppContainer::AppContainer(DatabaseHelper& database, std::shared_ptr<const AppFolders> folders,
                           std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_folders(std::move(folders))
    , m_clock(std::move(clock)) {
    Q_ASSERT_X(currentContainer == nullptr, "AppContainer", "one container per run");
    currentContainer = this;
}

AppContainer::~AppContainer() {
    if (currentContainer == this) {
        currentContainer = nullptr;
    }
}

AppContainer* AppContainer::instance() {
    return currentContainer;
}

LanguageNotifier* AppContainer::languageNotifierProvider() {
    if (m_languageNotifier == nullptr) {
        m_languageNotifier = new LanguageNotifier(this);
        connect(m_languageNotifier, &LanguageNotifier::languageChanged, this,
                &AppContainer::activeLocaleChanged);
    }
    return m_languageNotifier;
}

QLocale AppContainer::activeLocaleProvider() {
    return locale(languageNotifierProvider()->state());
}

ThemeModeNotifier* AppContainer::themeModeProvider() {
    if (m_themeModeNotifier == nullptr) {
        m_themeModeNotifier = new ThemeModeNotifier(this);
    }
    return m_themeModeNotifier;
}

AppLocalizations AppContainer::trProvider() {
    return AppLocalizations::of(code(languageNotifierProvider()->state()));
}

TranslationMap* AppContainer::translationMap() {
    if (m_translationMap == nullptr) {
        m_translationMap = new TranslationMap(*languageNotifierProvider(), this);
    }
    return m_translationMap;
}

SnackBarHelper* AppContainer::snackBarHelper() {
    if (m_snackBarHelper == nullptr) {
        m_snackBarHelper = new SnackBarHelper(this);
    }
    return m_snackBarHelper;
}

std::shared_ptr<AuthRepository> AppContainer::authRepositoryProvider() {
    if (!m_authRepository) {
        if (AuthClient* client = AuthClient::instance()) {
            m_authRepository = std::make_shared<AuthRepositoryImpl>(*client);
        } else {
            m_authRepository = std::make_shared<OfflineAuthRepository>();
        }
    }
    return m_authRepository;
}

AuthNotifier& AppContainer::authNotifierProvider() {
    if (!m_authNotifier) {
        m_authNotifier = new AuthNotifier(authRepositoryProvider(), this);
    }
    return *m_authNotifier;
}

std::optional<QString> AppContainer::currentUserIdProvider() {
    const auto& user = authNotifierProvider().state().user;
    return user ? std::optional(user->id) : std::nullopt;
}
