/*
 * Gives the project screens their common ground: access to the services they use, messages to the
 * user, and store actions that report their own failure. An action runs as a coroutine through
 * storeAction, which turns an exception into a message and a false result, so callers only test a
 * bool. Reloading goes through the virtual runLoad, which lets archiving refresh whichever screen
 * started it.
 */
#include "presentation/screens/dashboard/project_screen_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

ProjectScreenCells ProjectScreenCells::fromContainer() {
    // The functions keep the container's pointer and ask it at each call, so the container must
    // outlive every controller built from these cells.
    AppContainer* container = AppContainer::instance();
    return ProjectScreenCells{
        .lifecycle = [container] { return container->configLifecycleManagerProvider(); },
        .recycleBin = [container] { return container->recycleBinRepositoryProvider(); },
        .activateProject =
            [container](ProjectConfig config) {
                return container->projectConfigNotifierProvider().activate(std::move(config));
            },
        .texts = [container] { return container->trProvider(); },
        .language = &container->languageNotifierProvider(),
        .snacks = &container->snackBarHelperProvider(),
    };
}

ProjectScreenController::ProjectScreenController(ProjectScreenCells cells, QObject* parent)
    : QObject(parent)
    , m_cells(std::move(cells)) {
    // Without a notifier textsChanged is never emitted from here, and texts are simply read at
    // their next use.
    if (m_cells.language) {
        connect(m_cells.language, &LanguageNotifier::languageChanged, this,
                &ProjectScreenController::textsChanged);
    }
}

void ProjectScreenController::setContext(QQuickItem* context) {
    if (m_context == context) {
        return;
    }
    // Held by a QPointer, so it turns null by itself when the item is destroyed.
    m_context = context;
    emit contextChanged();
}

void ProjectScreenController::showMessage(const QString& message) const {
    if (m_cells.snacks) {
        m_cells.snacks->show(m_context, message);
    }
}

void ProjectScreenController::showFailure(const std::exception_ptr& failure) const {
    // Reduced to its technical text, which the other overload translates.
    showFailure(describeException(failure));
}

void ProjectScreenController::showFailure(const QString& failure) const {
    if (m_cells.snacks) {
        m_cells.snacks->show(m_context, storeFailureText(texts(), failure),
                             SnackBarOptions{.backgroundColor = AppTheme::failure()});
    }
}

// Takes the work by value, so the task lives in this coroutine until it ends. The result tells
// what the store did, even when the screen has gone and no message can be shown.
QCoro::Task<bool> ProjectScreenController::storeAction(QCoro::Task<> work, QString done) {
    const LifeGuard alive(this);
    try {
        co_await work;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
        co_return false;
    }
    if (alive && !done.isEmpty()) {
        showMessage(done);
    }
    co_return true;
}

QCoro::Task<bool> ProjectScreenController::runArchive(QString draftId) {
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = m_cells.lifecycle();
    auto archiving = manager->archiveDraft(draftId);
    // The success text is read before the wait, in the language of that moment.
    auto acting = storeAction(std::move(archiving), texts().configurationArchived());
    const bool done = co_await acting;
    // A failure has already been shown by storeAction and changed nothing to reload.
    if (done && alive) {
        auto reloading = runLoad();
        co_await reloading;
    }
    co_return done;
}
