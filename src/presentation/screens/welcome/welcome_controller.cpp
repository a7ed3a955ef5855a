/*
 * Drives the home screen through coroutines that read the pending draft, tend the recycle bin, and
 * open or create a project. A load ends by storing the pending draft's id and step, which a later
 * resume uses to fetch the draft again. Since the screen can close during a wait, each coroutine
 * takes its repositories first and checks a LifeGuard before touching members afterwards. Account,
 * language and load changes reach the QML bindings as signals, with textsChanged covering the
 * texts that depend on several of them.
 */
#include "presentation/screens/welcome/welcome_controller.h"

#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "data/repositories/recycle_bin_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/screens/welcome/account_identity.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

namespace {

// The first bin upkeep of the run has been done; every home screen of the run shares it.
bool guestBinEmptiedThisRun = false;

// The container must exist by now, as it is dereferenced at once. The lifecycle, the bin and the
// texts are wrapped in functions so that each use asks the container again.
WelcomeCells containerCells() {
    AppContainer* container = AppContainer::instance();
    return WelcomeCells{
        .lifecycle = [container] { return container->configLifecycleManagerProvider(); },
        .recycleBin = [container] { return container->recycleBinRepositoryProvider(); },
        .account = &container->authNotifierProvider(),
        .activateProject =
            [container](ProjectConfig config) {
                return container->projectConfigNotifierProvider().activate(std::move(config));
            },
        .texts = [container] { return container->trProvider(); },
        .language = &container->languageNotifierProvider(),
        .snacks = &container->snackBarHelperProvider(),
        .guestBinEmptied = &guestBinEmptiedThisRun,
    };
}

} // namespace

WelcomeController::WelcomeController(QObject* parent)
    : WelcomeController(containerCells(), parent) {}

WelcomeController::WelcomeController(WelcomeCells cells, QObject* parent)
    : QObject(parent)
    , m_cells(std::move(cells))
    , m_lastStep(ConfigDraft::stepConfig) {
    // The chip's label notifies through textsChanged and its letter through accountChanged, so an
    // account change has to emit both.
    if (m_cells.account) {
        connect(m_cells.account, &StateNotifierBase::changed, this, [this] {
            emit accountChanged();
            emit textsChanged();
        });
    }
    if (m_cells.language) {
        connect(m_cells.language, &LanguageNotifier::languageChanged, this,
                &WelcomeController::textsChanged);
    }
    // The continue card's subtitle is built from loaded values but notifies through textsChanged;
    // without this link it would keep its text from before the load.
    connect(this, &WelcomeController::loadChanged, this, &WelcomeController::textsChanged);
}

QString WelcomeController::continueSubtitle() const {
    if (!m_pendingClientName.isEmpty()) {
        return m_pendingClientName;
    }
    return m_lastStep == ConfigDraft::stepMetrics ? texts().resumeMetrics()
                                                  : texts().resumeConfig();
}

// Being authenticated is not enough, since the offline user counts as a guest. True also
// guarantees that the account and its user are present, which chipLabel and avatarLetter rely on
// when they dereference them.
bool WelcomeController::accountUser() const {
    return m_cells.account && m_cells.account->state().status == AuthStatus::authenticated &&
           AccountIdentity::isAccountUser(m_cells.account->state().user);
}

QString WelcomeController::chipLabel() const {
    return accountUser() ? AccountIdentity::label(*m_cells.account->state().user)
                         : texts().signIn();
}

QString WelcomeController::avatarLetter() const {
    return accountUser() ? AccountIdentity::avatarLetter(*m_cells.account->state().user)
                         : QString();
}

void WelcomeController::setLayoutWidth(double width) {
    // A first width of 0 emits nothing, which is right because the layout already starts as
    // forWidth(0).
    if (width == m_layoutWidth) {
        return;
    }
    m_layoutWidth = width;
    m_layout = WelcomeLayout::forWidth(width);
    emit layoutChanged();
}

void WelcomeController::setContext(QQuickItem* context) {
    if (m_context == context) {
        return;
    }
    m_context = context;
    emit contextChanged();
}

void WelcomeController::showFailure(const QString& message) const {
    if (m_cells.snacks) {
        m_cells.snacks->show(m_context, message,
                             SnackBarOptions{.backgroundColor = AppTheme::failure()});
    }
}

QCoro::Task<bool> WelcomeController::runLoad() {
    // False here means that another load is under way, not that loading failed. The guard needs
    // its own flag: m_loading is true from construction, so testing that one would turn away the
    // first load.
    if (m_loadRunning) {
        co_return false;
    }
    m_loadRunning = true;
    m_loading = true;
    m_loadError.clear();
    emit loadChanged();

    // The screen may close during any wait: everything the load needs afterwards is taken now.
    const LifeGuard alive(this);
    const QPointer<AuthNotifier> account = m_cells.account;
    bool* const guestBinEmptied = m_cells.guestBinEmptied;
    const std::shared_ptr<ConfigLifecycleManager> manager = m_cells.lifecycle();
    const std::shared_ptr<RecycleBinRepository> bin = m_cells.recycleBin();

    bool hasPending = false;
    std::optional<ConfigDraft> pending;
    std::exception_ptr failure;
    try {
        auto asking = manager->hasPendingDraft();
        hasPending = co_await asking;
        if (hasPending) {
            auto loading = manager->loadPendingDraft();
            pending = co_await loading;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the loading flags and the error change on this path; the pending project and the bin
    // count keep the values of the previous load.
    if (failure) {
        if (alive) {
            m_loadRunning = false;
            m_loading = false;
            m_loadError = storeFailureText(texts(), failure);
            emit loadChanged();
        }
        co_return false;
    }

    // A closed screen keeps nothing in order: the stores it reached may be gone with it.
    if (!alive) {
        co_return false;
    }
    int count = 0;
    try {
        // With no account notifier the state is signed out, which leads to the guest branch. An
        // account only has its expired entries purged, on each load, while a guest's bin is
        // emptied whole, and only while the shared flag is unset.
        const AuthState state = account ? account->state() : AuthState::signedOut();
        if (state.status == AuthStatus::authenticated &&
            AccountIdentity::isAccountUser(state.user)) {
            auto purging = bin->purgeExpired();
            co_await purging;
        } else if (guestBinEmptied == nullptr || !*guestBinEmptied) {
            auto emptying = bin->emptyAll();
            co_await emptying;
        }
        // Reached only when the upkeep did not throw, so a failed emptying is tried again by the
        // next load. It is set before the check for a closed screen because the work is done for
        // the whole run, and an account's purge sets it as well.
        if (guestBinEmptied != nullptr) {
            *guestBinEmptied = true;
        }
        if (!alive) {
            co_return false;
        }
        auto counting = bin->count();
        count = co_await counting;
    } catch (...) {
        // A failed upkeep lands here too and skips the count; the load still succeeds with the
        // pending project it read.
        count = 0;
    }
    if (!alive) {
        co_return false;
    }
    // Results are stored together after the last wait, so bindings woken by loadChanged see the
    // draft, its step and the bin count from the same load.
    m_loadRunning = false;
    m_hasPending = hasPending;
    m_lastStep = pending ? pending->lastStep : ConfigDraft::stepConfig;
    m_pendingClientName = pending ? pending->clientDisplayName() : QString();
    m_pendingDraftId = pending ? std::optional(pending->draftId) : std::nullopt;
    m_binCount = count;
    m_loading = false;
    emit loadChanged();
    emit binCountChanged();
    co_return true;
}

QCoro::QmlTask WelcomeController::load() {
    return runLoad();
}

QCoro::Task<QVariantMap> WelcomeController::runResume() {
    // Empty until a load has found a pending project, so resuming before that opens nothing.
    if (!m_pendingDraftId) {
        co_return QVariantMap{};
    }
    const LifeGuard alive(this);
    const QString draftId = *m_pendingDraftId;
    // The destination is the step the card announced, not the reloaded project's.
    const QString step = m_lastStep;
    const std::shared_ptr<ConfigLifecycleManager> manager = m_cells.lifecycle();
    std::optional<ConfigDraft> draft;
    try {
        auto reloading = manager->draftRepository().loadDraftById(draftId);
        draft = co_await reloading;
    } catch (...) {
        co_return QVariantMap{};
    }
    // Deleted or finished since the load: there is nothing to continue.
    if (!alive || !draft || draft->status != ConfigStatus::pending) {
        co_return QVariantMap{};
    }
    // Setup needs only the identifier; the project is activated just for the takeoff sheet.
    if (step != ConfigDraft::stepMetrics) {
        co_return ProjectOpening::setup(draftId);
    }
    auto opening = ProjectOpening::activateForTakeoff(m_cells.activateProject, *draft);
    const ProjectOpening::Takeoff takeoff = co_await opening;
    if (!alive) {
        co_return QVariantMap{};
    }
    // An empty target means the activation failed, and the takeoff then carries the exception to
    // show.
    if (takeoff.target.isEmpty()) {
        showFailure(storeFailureText(texts(), takeoff.failure));
    }
    co_return takeoff.target;
}

QCoro::QmlTask WelcomeController::resume() {
    return runResume();
}

QCoro::Task<QString> WelcomeController::runCreateNew() {
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = m_cells.lifecycle();
    try {
        auto creating = manager->createNewDraft();
        const ConfigDraft draft = co_await creating;
        // The draft is already stored at this point; a screen that closed meanwhile gets an empty
        // identifier, so nothing navigates to it.
        co_return alive ? draft.draftId : QString();
    } catch (...) {
        if (alive) {
            showFailure(storeFailureText(texts(), std::current_exception()));
        }
    }
    co_return QString();
}

QCoro::QmlTask WelcomeController::createNew() {
    return runCreateNew();
}

QCoro::Task<int> WelcomeController::runRecountBin() {
    const LifeGuard alive(this);
    const std::shared_ptr<RecycleBinRepository> bin = m_cells.recycleBin();
    int count = 0;
    try {
        auto counting = bin->count();
        count = co_await counting;
    } catch (...) {
        // The last known count is returned unchanged, or 0 when the screen is gone and its member
        // can no longer be read.
        co_return alive ? m_binCount : 0;
    }
    if (!alive) {
        co_return count;
    }
    if (count != m_binCount) {
        m_binCount = count;
        emit binCountChanged();
    }
    co_return count;
}

QCoro::QmlTask WelcomeController::recountBin() {
    return runRecountBin();
}
