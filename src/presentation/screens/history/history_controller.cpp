/*
 * Loads the history into the entries model and reopens or archives a project from it. The public
 * QmlTask methods only wrap coroutines, which call the lifecycle manager, await it, and ask
 * LifeGuard before touching a member again. Loads may overlap, and a serial number lets only the
 * latest one change the list and the load state.
 */
#include "presentation/screens/history/history_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "domain/usecases/project/config_lifecycle_manager.h"

HistoryController::HistoryController(QObject* parent)
    : HistoryController(ProjectScreenCells::fromContainer(), parent) {}

HistoryController::HistoryController(ProjectScreenCells cells, QObject* parent)
    : ProjectScreenController(std::move(cells), parent)
    , m_entries([this] { return texts(); }) {
    connect(this, &ProjectScreenController::textsChanged, &m_entries,
            &HistoryEntriesModel::retranslate);
    // loadError is translated each time it is read, so a language change has to announce it again.
    connect(this, &ProjectScreenController::textsChanged, this, &HistoryController::loadChanged);
}

QString HistoryController::loadError() const {
    return m_loadFailure.isEmpty() ? QString() : storeFailureText(texts(), m_loadFailure);
}

QCoro::Task<bool> HistoryController::runLoad() {
    // If load 1 is still waiting when load 2 starts, m_loadSerial becomes 2. Load 1 then finds 1
    // != 2 and returns false without touching the list, and load 2 ends the spinner.
    const int serial = ++m_loadSerial;
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    if (loadFailed()) {
        // A retry: the failure gives way to the spinner until this load ends.
        m_loading = true;
        emit loadChanged();
    }
    QList<ConfigDraft> history;
    QString failure;
    try {
        auto listing = manager->getAllHistory();
        history = co_await listing;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    // The guard comes first because m_loadSerial is itself a member.
    if (!alive || serial != m_loadSerial) {
        co_return false;
    }
    m_loadFailure = failure;
    if (failure.isEmpty()) {
        m_entries.show(std::move(history));
    } else {
        logFailure(QStringLiteral("History load"), failure);
        // With entries still on screen loadFailed is false, so the message is the only sign of the
        // failure; without them loadError carries it.
        if (!empty()) {
            showFailure(failure);
        }
    }
    m_loading = false;
    emit loadChanged();
    co_return failure.isEmpty();
}

QCoro::QmlTask HistoryController::load() {
    return runLoad();
}

QCoro::Task<QString> HistoryController::runReopenQuestion() {
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    bool otherPending = false;
    try {
        auto asking = manager->hasPendingDraft();
        otherPending = co_await asking;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
        co_return QString();
    }
    if (!alive) {
        co_return QString();
    }
    co_return otherPending ? texts().lookup(u"reopenWarningOtherPending")
                           : texts().reopenConfirmContent();
}

QCoro::QmlTask HistoryController::reopenQuestion() {
    return runReopenQuestion();
}

QCoro::Task<QVariantMap> HistoryController::runReopen(QString draftId) {
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager = cells().lifecycle();
    std::optional<ConfigDraft> reopened;
    try {
        auto reopening = manager->reopenCompleted(draftId);
        reopened = co_await reopening;
    } catch (...) {
        if (alive) {
            showFailure(std::current_exception());
        }
        co_return QVariantMap{};
    }
    // An empty result ends without a message, unlike an exception, which is shown above.
    if (!alive || !reopened) {
        co_return QVariantMap{};
    }
    showMessage(texts().configurationReopened());
    if (reopened->lastStep != ConfigDraft::stepMetrics) {
        co_return ProjectOpening::setup(draftId);
    }
    // The project is already reopened here, so a failed activation is shown after the success
    // message and does not undo it.
    auto opening = ProjectOpening::activateForTakeoff(cells().activateProject, *reopened);
    const ProjectOpening::Takeoff takeoff = co_await opening;
    const QVariantMap& target = takeoff.target;
    if (!alive) {
        co_return QVariantMap{};
    }
    if (target.isEmpty()) {
        showFailure(takeoff.failure);
    }
    co_return target;
}

QCoro::QmlTask HistoryController::reopen(const QString& draftId) {
    return runReopen(draftId);
}

// runArchive is inherited from ProjectScreenController.
QCoro::QmlTask HistoryController::archive(const QString& draftId) {
    return runArchive(draftId);
}
