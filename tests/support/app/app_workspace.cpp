#include "support/app/app_workspace.h"

#include "core/utils/clock.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/entities/project_config.h"
#include "domain/usecases/computation/get_all_computation_rows.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "support/sync_await.h"
#include "support/test_ceilings.h"

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

namespace {

// Long enough for a 10,000-row sheet on a loaded machine; a sheet that is still busy after it
// is stuck.
constexpr int settleTimeoutMs = 60000;

} // namespace

AppWorkspace::AppWorkspace()
    : AppWorkspace(systemClock()) {}

AppWorkspace::AppWorkspace(std::shared_ptr<const Clock> clock)
    : AppWorkspace(std::move(clock), DatabaseHelper::defaultBusyTimeout) {}

AppWorkspace::AppWorkspace(std::chrono::milliseconds busyTimeout)
    : AppWorkspace(systemClock(), busyTimeout) {}

AppWorkspace::AppWorkspace(std::shared_ptr<const Clock> clock,
                           std::chrono::milliseconds busyTimeout)
    : db(folder.folders(), systemClock(), busyTimeout)
    , container(db, folder.folders(), std::move(clock)) {}

AppWorkspace::~AppWorkspace() {
    // A destructor cannot throw; a sheet still busy here shows as a crash of the test instead.
    const bool idle = waitUntil(
        [this] { return !container.computationNotifierProvider().isBusy(); }, settleTimeoutMs);
    Q_UNUSED(idle)
}

void AppWorkspace::openProject(const QString& projectId) {
    ProjectConfigNotifier& project = container.projectConfigNotifierProvider();
    const ProjectConfig config = ProjectConfig::empty().copyWith({.projectId = projectId});
    if (!syncAwait(project.updateConfig(config))) {
        throw std::runtime_error("the project did not open");
    }
}

void AppWorkspace::seedRows(const QList<ComputationRow>& rows) {
    ComputationRowRepositoryImpl store(db);
    for (const ComputationRow& row : rows) {
        syncAwait(store.insert(row));
    }
}

ComputationNotifier& AppWorkspace::settledSheet() {
    ComputationNotifier& sheet = container.computationNotifierProvider();
    settle(sheet);
    return sheet;
}

void AppWorkspace::settle(ComputationNotifier& sheet) {
    // The first load starts in the turn after the sheet is built.
    QCoreApplication::processEvents();
    const auto idle = [&sheet] { return !sheet.isBusy() && !sheet.state().isLoading; };
    if (!waitUntil(idle, settleTimeoutMs)) {
        throw std::runtime_error("the sheet stayed busy");
    }
}

QList<ComputationRow> AppWorkspace::storedRows(const QString& projectId) {
    GetAllComputationRows read(std::make_shared<ComputationRowRepositoryImpl>(db));
    return syncAwait(read.call(projectId));
}

SQLite::Database AppWorkspace::inspect() {
    // The run's own connection may hold the file a moment on a busy machine: wait for it.
    return SQLite::Database(db.databasePath().toStdString(), SQLite::OPEN_READWRITE, 20000);
}
