/*
 * Runs the dashboard around one list of loaded projects: a load replaces it, and the counts,
 * summary, chips and filtered cards are derived from it. Changing the filter therefore works in
 * memory, without reading the store. The card actions are coroutines that await the store and
 * report failures as messages; duplicating, archiving and deleting load the list again after a
 * success. The dashboard may be destroyed during any of these waits, so its members are touched
 * afterwards only once a LifeGuard or QPointer has shown that it still exists.
 */
#include "presentation/screens/dashboard/project_dashboard_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "core/utils/number_formatter.h"
#include "data/repositories/recycle_bin_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/models/project_presentation.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QDebug>

namespace {

// Undoing a deletion belongs to the message, not to the dashboard: it restores the project
// whether or not the dashboard is still there, and reloads it only if it is.
QCoro::Task<> restoreProject(std::shared_ptr<RecycleBinRepository> bin, QString draftId,
                             QPointer<ProjectDashboardController> dashboard) {
    // The undo action drops the returned task, so nobody would receive an exception; it is logged
    // here instead. The parameters are taken by value because they must outlive the message that
    // started the undo.
    try {
        auto restoring = bin->restoreProjectById(draftId);
        co_await restoring;
    } catch (...) {
        qWarning().noquote() << "Undoing a deletion failed:"
                             << describeException(std::current_exception());
        co_return;
    }
    // Tested after the wait, as the dashboard can go while the project is being restored; the
    // QPointer is null by then.
    if (dashboard) {
        auto reloading = dashboard->runLoad();
        co_await reloading;
    }
}

} // namespace

ProjectDashboardController::ProjectDashboardController(QObject* parent)
    : ProjectDashboardController(ProjectScreenCells::fromContainer(), parent) {}

ProjectDashboardController::ProjectDashboardController(ProjectScreenCells cells, QObject* parent)
    : ProjectScreenController(std::move(cells), parent)
    , m_cards([this] { return texts(); })
    , m_chips([this] { return texts(); }) {
    // The failure text is translated when read, so loadChanged has to be emitted too for loadError
    // to be read again.
    connect(this, &ProjectScreenController::textsChanged, this, [this] {
        m_cards.retranslate();
        m_chips.retranslate();
        emit loadChanged();
    });
    // Fills the chips before the first load, with every count at 0; the loading flag stays true
    // meanwhile.
    showFiltered();
}

int ProjectDashboardController::countOf(ConfigStatus status) const {
    return int(
        std::count_if(m_projects.cbegin(), m_projects.cend(),
                      [status](const ProjectCardData& p) { return p.draft.status == status; }));
}

// Gives a copy, so a caller that waits on the store keeps its project even if a reload replaces
// the list.
std::optional<ConfigDraft> ProjectDashboardController::projectOf(const QString& draftId) const {
    for (const ProjectCardData& project : m_projects) {
        if (project.draft.draftId == draftId) {
            return project.draft;
        }
    }
    return std::nullopt;
}

// One pass that gathers the totals by currency in the order the currencies first appear in the
// list. Three projects with 100 in A, 50 in B and 20 in A give two texts, 120 in A and then 50 in
// B.
QStringList ProjectDashboardController::summaryValues() const {
    if (m_projects.isEmpty()) {
        return {};
    }
    // Amounts of different currencies are never added together.
    QList<std::pair<CurrencyType, double>> totals;
    for (const ProjectCardData& project : m_projects) {
        if (project.draft.status == ConfigStatus::archived) {
            continue;
        }
        const auto bucket =
            std::find_if(totals.begin(), totals.end(), [&project](const auto& entry) {
                return entry.first == project.draft.currency;
            });
        if (bucket == totals.end()) {
            totals.append({project.draft.currency, project.figures.total});
        } else {
            bucket->second += project.figures.total;
        }
    }
    // Reached when every project is archived: the summary then shows a zero in the first project's
    // currency rather than nothing.
    if (totals.isEmpty()) {
        totals.append({m_projects.first().draft.currency, 0.0});
    }
    QStringList texts;
    for (const auto& [currency, total] : totals) {
        texts.append(NumberFormatter::formatCurrency(total, currency));
    }
    return texts;
}

QString ProjectDashboardController::emptyIcon() const {
    if (m_filter == filterArchived) {
        return QStringLiteral("archive");
    }
    // The pending and completed filters share the check mark, as does a key that is none of the
    // four.
    return m_filter == filterAll ? QStringLiteral("folderOpen") : QStringLiteral("checkCircle");
}

bool ProjectDashboardController::emptyOffersCreate() const {
    return m_filter == filterAll || m_filter == filterPending;
}

void ProjectDashboardController::setFilter(const QString& filter) {
    if (filter == m_filter) {
        return;
    }
    m_filter = filter;
    emit filterChanged();
    showFiltered();
}

// The layout needs both widths, so a change of either one computes it anew with the last known
// value of the other, and does so before the signal makes bindings read it.
void ProjectDashboardController::setWindowWidth(double width) {
    if (width == m_windowWidth) {
        return;
    }
    m_windowWidth = width;
    m_layout = DashboardLayout::forWidth(m_windowWidth, m_viewWidth);
    emit layoutChanged();
}

void ProjectDashboardController::setViewWidth(double width) {
    if (width == m_viewWidth) {
        return;
    }
    m_viewWidth = width;
    m_layout = DashboardLayout::forWidth(m_windowWidth, m_viewWidth);
    emit layoutChanged();
}

QString ProjectDashboardController::loadError() const {
    // The technical text is what is stored; translating it at each read keeps the message in the
    // current language.
    return m_loadFailure.isEmpty() ? QString() : storeFailureText(texts(), m_loadFailure);
}

// The list, the failure and the loading flag are all set before loadChanged, so whoever reads them
// on that signal sees one consistent state. A failed load passes an empty list, which clears the
// cards of the load before it.
void ProjectDashboardController::showList(QList<ProjectCardData> projects, const QString& failure) {
    m_projects = std::move(projects);
    m_loadFailure = failure;
    m_loading = false;
    emit loadChanged();
    showFiltered();
}

// Rebuilds the cards and the chips from the loaded list and the current filter. It has to run
// after a change of either, since the chips carry both the counts and the selection.
void ProjectDashboardController::showFiltered() {
    const bool keepsStatus =
        m_filter == filterPending || m_filter == filterCompleted || m_filter == filterArchived;
    // Used only when keepsStatus holds; for "all" or an unknown key the result is ignored and
    // every project passes.
    const ConfigStatus kept = fromString<ConfigStatus>(m_filter);
    QList<ProjectCardData> filtered;
    for (const ProjectCardData& project : m_projects) {
        if (!keepsStatus || project.draft.status == kept) {
            filtered.append(project);
        }
    }
    // Taken before the cards change, because showsEmptyState reads their row count. Going from 3
    // cards to 1 emits nothing; going from 3 to 0, or back, emits filteredChanged.
    const bool wasEmpty = showsEmptyState();
    m_cards.show(std::move(filtered));
    m_chips.show({
        {filterPending, QStringLiteral("activeProjects"), pendingCount(),
         ProjectPresentation::pendingColor, m_filter == filterPending},
        {filterAll, QStringLiteral("allProjects"), totalCount(), QStringLiteral("#1565C0"),
         m_filter == filterAll},
        {filterCompleted, QStringLiteral("completed"), completedCount(),
         ProjectPresentation::completedColor, m_filter == filterCompleted},
        {filterArchived, QStringLiteral("archived"), archivedCount(),
         ProjectPresentation::archivedColor, m_filter == filterArchived},
    });
    if (wasEmpty != showsEmptyState()) {
        emit filteredChanged();
    }
}

QCoro::Task<bool> ProjectDashboardController::runLoad() {
    // If load 1 is still waiting when load 2 starts, the member becomes 2, so load 1 finds 1 != 2
    // on resuming and leaves list, failure and loading flag to load 2.
    const int serial = ++m_loadSerial;
    // The flag starts out true, so the first load emits no signal here, nor does one that
    // overtakes another.
    if (!m_loading) {
        m_loading = true;
        emit loadChanged();
    }
    const LifeGuard alive(this);
    // Held for the whole load, so the drafts and the figures come from the same manager even if
    // the owner changes between the two reads.
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    QList<ConfigDraft> drafts;
    try {
        auto listing = manager->getAllProjects();
        drafts = co_await listing;
    } catch (...) {
        const QString failure = describeException(std::current_exception());
        qDebug().noquote() << "Dashboard load error: " + failure;
        // The guard is tested first: the serial is a member and may not be read once the dashboard
        // is gone.
        if (alive && serial == m_loadSerial) {
            showList({}, failure);
        }
        co_return false;
    }
    if (!alive) {
        co_return false;
    }
    // The figures of every project in one read; without them each project shows as empty.
    QHash<QString, ProjectFigures> figures;
    try {
        auto reading = manager->draftRepository().getProjectFigures(manager->ownerId());
        figures = co_await reading;
    } catch (...) {
        qDebug().noquote() << "Dashboard load error: " +
                                  describeException(std::current_exception());
    }
    // An overtaken load also gets this far, and is dropped here before it can show its list.
    if (!alive || serial != m_loadSerial) {
        co_return false;
    }
    QList<ProjectCardData> projects;
    projects.reserve(drafts.size());
    for (ConfigDraft& draft : drafts) {
        // Looked up before the draft is moved away with its identifier. A project without an entry
        // gets default figures.
        const ProjectFigures shown = figures.value(draft.draftId);
        projects.append(ProjectCardData{std::move(draft), shown});
    }
    showList(std::move(projects));
    co_return true;
}

QCoro::QmlTask ProjectDashboardController::load() {
    return runLoad();
}

QCoro::Task<QString> ProjectDashboardController::runCreateNew() {
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    try {
        auto creating = manager->createNewDraft();
        const ConfigDraft draft = co_await creating;
        // The draft has been created even if the dashboard went in the meantime; the identifier is
        // then withheld so that nothing opens.
        co_return alive ? draft.draftId : QString();
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
    }
    co_return QString();
}

QCoro::QmlTask ProjectDashboardController::createNew() {
    return runCreateNew();
}

QCoro::Task<QVariantMap> ProjectDashboardController::runOpen(QString draftId) {
    // An identifier that is not in the loaded list opens nothing and shows no message.
    const std::optional<ConfigDraft> draft = projectOf(draftId);
    if (!draft) {
        co_return QVariantMap{};
    }
    const bool archived = draft->status == ConfigStatus::archived;
    const bool completed = draft->status == ConfigStatus::completed;
    // A project neither archived nor completed, and not yet on the metrics step, goes straight to
    // its setup without touching the store.
    if (!archived && !completed && draft->lastStep != ConfigDraft::stepMetrics) {
        co_return ProjectOpening::setup(draftId);
    }
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    auto opening = ProjectOpening::activateForTakeoff(cells().activateProject, *draft, archived);
    const ProjectOpening::Takeoff takeoff = co_await opening;
    const QVariantMap& target = takeoff.target;
    if (!alive) {
        co_return QVariantMap{};
    }
    // An empty target is how a failed activation is told; the cause comes with it.
    if (target.isEmpty()) {
        showFailure(takeoff.failure);
        co_return QVariantMap{};
    }
    // Done only after the activation succeeded, so a project that could not be activated is not
    // reopened.
    if (completed) {
        try {
            auto reopening = manager->reopenCompleted(draftId);
            co_await reopening;
        } catch (...) {
            if (alive) {
                showFailure(std::current_exception());
            }
            co_return QVariantMap{};
        }
    }
    co_return alive ? target : QVariantMap{};
}

QCoro::QmlTask ProjectDashboardController::open(const QString& draftId) {
    return runOpen(draftId);
}

QCoro::Task<bool> ProjectDashboardController::runDuplicate(QString draftId) {
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    try {
        auto duplicating = manager->duplicateProject(draftId);
        co_await duplicating;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
        co_return false;
    }
    // The copy was made, so the answer stays true; only the message and the reload are left out.
    if (!alive) {
        co_return true;
    }
    showMessage(texts().projectDuplicated());
    auto reloading = runLoad();
    co_await reloading;
    // The answer is about the duplication alone; a failed reload shows through loadError instead.
    co_return true;
}

QCoro::QmlTask ProjectDashboardController::duplicate(const QString& draftId) {
    return runDuplicate(draftId);
}

QCoro::QmlTask ProjectDashboardController::archive(const QString& draftId) {
    return runArchive(draftId);
}

QCoro::Task<bool> ProjectDashboardController::runRemove(QString draftId) {
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    auto discarding = manager->discardDraft(draftId);
    // The empty text keeps storeAction silent on success, because undoRemove shows its own message
    // with the undo button.
    auto acting = storeAction(std::move(discarding), QString());
    const bool done = co_await acting;
    if (done && alive) {
        undoRemove(draftId);
        auto reloading = runLoad();
        co_await reloading;
    }
    co_return done;
}

QCoro::QmlTask ProjectDashboardController::remove(const QString& draftId) {
    return runRemove(draftId);
}

void ProjectDashboardController::undoRemove(const QString& draftId) {
    if (!cells().snacks) {
        return;
    }
    // The bin of the owner who deleted the project, taken now.
    const std::shared_ptr<RecycleBinRepository> bin = cells().recycleBin();
    // The message can outlive the dashboard, so its action holds the bin by shared ownership and
    // the dashboard only weakly.
    const QPointer<ProjectDashboardController> self(this);
    cells().snacks->show(
        context(), texts().projectDeleted(),
        SnackBarOptions{
            .actionLabel = texts().undo(),
            .onAction = [bin, draftId, self] { restoreProject(bin, draftId, self); },
        });
}
