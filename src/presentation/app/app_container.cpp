#include "presentation/app/app_container.h"

#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "data/repositories/offline_auth_repository.h"
#include "data/services/auth_client.h"
#include "domain/usecases/computation/add_computation_row.h"
#include "domain/usecases/computation/delete_computation_row.h"
#include "domain/usecases/computation/get_all_computation_rows.h"
#include "domain/usecases/computation/reorder_computation_rows.h"
#include "domain/usecases/computation/update_computation_row.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/providers/translation_map.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QtGlobal>

namespace {
AppContainer* currentContainer = nullptr;

/// Builds the cell's object on its first read and keeps it.
template <typename Object, typename Build>
std::shared_ptr<Object> cell(std::shared_ptr<Object>& slot, Build build) {
    if (!slot) {
        slot = build();
    }
    return slot;
}
} // namespace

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

std::shared_ptr<ComputationRowRepository> AppContainer::computationRowRepositoryProvider() {
    return cell(m_computationRowRepository, [this] {
        return std::make_shared<ComputationRowRepositoryImpl>(m_database, m_clock);
    });
}

std::shared_ptr<GetAllComputationRows> AppContainer::getAllComputationRowsProvider() {
    return cell(m_getAllComputationRows, [this] {
        return std::make_shared<GetAllComputationRows>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<AddComputationRow> AppContainer::addComputationRowProvider() {
    return cell(m_addComputationRow, [this] {
        return std::make_shared<AddComputationRow>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<UpdateComputationRow> AppContainer::updateComputationRowProvider() {
    return cell(m_updateComputationRow, [this] {
        return std::make_shared<UpdateComputationRow>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<DeleteComputationRow> AppContainer::deleteComputationRowProvider() {
    return cell(m_deleteComputationRow, [this] {
        return std::make_shared<DeleteComputationRow>(computationRowRepositoryProvider());
    });
}

std::shared_ptr<ReorderComputationRows> AppContainer::reorderComputationRowsProvider() {
    return cell(m_reorderComputationRows, [this] {
        return std::make_shared<ReorderComputationRows>(computationRowRepositoryProvider());
    });
}

QString AppContainer::activeProjectIdProvider() const {
    return m_activeProjectId;
}

void AppContainer::setActiveProjectId(const QString& projectId) {
    if (projectId == m_activeProjectId) {
        return;
    }
    m_activeProjectId = projectId;
    emit activeProjectIdChanged();
    if (m_computationNotifier) {
        // Watchers of the sheet move to the new project's sheet at once.
        computationNotifierProvider();
    }
}

ComputationNotifier& AppContainer::computationNotifierProvider() {
    const QString projectId = activeProjectIdProvider();
    if (m_computationNotifier && m_computationNotifier->projectId() == projectId) {
        return *m_computationNotifier;
    }
    ComputationNotifier* former = std::exchange(m_computationNotifier, nullptr);
    m_computationNotifier = new ComputationNotifier(*this, projectId, this);
    if (former) {
        // A late result of the former sheet lands in the former sheet, never in this one.
        former->retire();
        emit computationNotifierChanged();
    }
    return *m_computationNotifier;
}

double AppContainer::grandTotalProvider() {
    return computationNotifierProvider().state().grandTotal();
}
