#include "presentation/app/app_container.h"

#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/offline_auth_repository.h"
#include "data/services/auth_client.h"
#include "presentation/providers/auth_notifier.h"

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
