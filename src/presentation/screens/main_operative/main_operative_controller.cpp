/*
 * Backs the open project's screen: the bar texts, layout and panel state are derived from the
 * container's notifiers each time they are read, while the read-only flag, the width and the
 * context item are held here. Notifier changes become textsChanged, signatureChanged or
 * layoutChanged, on which QML reads the properties again. The project actions are coroutines that
 * read the active draft through pendingDraft and check a LifeGuard before they touch the
 * controller again. Adding a row, undo and redo go straight to the sheet's notifier.
 */
#include "presentation/screens/main_operative/main_operative_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "core/utils/number_formatter.h"
#include "domain/repositories/config_draft_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "presentation/providers/zone_notifier.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/breakpoints.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <chrono>

namespace {

// The container must exist before QML creates a controller through the default constructor, since
// the reference given here is kept for the controller's whole life.
AppContainer& runContainer() {
    AppContainer* container = AppContainer::instance();
    Q_ASSERT(container != nullptr);
    return *container;
}

const QString checkMark = QStringLiteral("\u2713 ");

} // namespace

MainOperativeController::MainOperativeController(QObject* parent)
    : MainOperativeController(runContainer(), parent) {}

MainOperativeController::MainOperativeController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container) {
    // The sheet's notifier can be replaced during the run, so it has a connection of its own that
    // is renewed on computationNotifierChanged. The other notifiers are connected once.
    followSheet();
    connect(&m_container, &AppContainer::computationNotifierChanged, this,
            &MainOperativeController::followSheet);
    connect(&m_container.projectConfigNotifierProvider(), &StateNotifierBase::changed, this,
            &MainOperativeController::textsChanged);
    // The signature label is built from a translated text too, so a new language has to announce
    // it along with the title and subtitle.
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            [this] {
                emit textsChanged();
                emit signatureChanged();
            });
    connect(&m_container.signatureProvider(), &StateNotifierBase::changed, this,
            &MainOperativeController::signatureChanged);
    connect(&m_container.activeModuleProvider(), &StateNotifierBase::changed, this,
            &MainOperativeController::layoutChanged);
    connect(&m_container.panelFractionProvider(), &StateNotifierBase::changed, this,
            &MainOperativeController::layoutChanged);
}

// Moves the subscription to the current sheet. Without the disconnect a former notifier that is
// still alive would go on firing textsChanged, and following the same one twice would fire it
// double. The first call has an empty connection to drop, which does nothing. The closing signal
// is needed because the subtitle now reads from another sheet.
void MainOperativeController::followSheet() {
    disconnect(m_sheetChanges);
    m_sheetChanges = connect(&sheet(), &StateNotifierBase::changed, this,
                             &MainOperativeController::textsChanged);
    emit textsChanged();
}

ComputationNotifier& MainOperativeController::sheet() const {
    return m_container.computationNotifierProvider();
}

AppLocalizations MainOperativeController::texts() const {
    return m_container.trProvider();
}

void MainOperativeController::setReadOnly(bool readOnly) {
    if (readOnly == m_readOnly) {
        return;
    }
    m_readOnly = readOnly;
    emit readOnlyChanged();
    // panelShown depends on the read-only flag but notifies through layoutChanged, so that signal
    // must follow as well.
    emit layoutChanged();
}

QString MainOperativeController::title() const {
    const QString name =
        m_container.projectConfigNotifierProvider().state().config.clientDisplayName();
    return name.isEmpty() ? texts().quillbrook() : name;
}

QString MainOperativeController::subtitle() const {
    const CurrencyType currency =
        m_container.projectConfigNotifierProvider().state().config.currency;
    const ComputationState& state = sheet().state();
    if (state.rows.isEmpty()) {
        return toString(currency);
    }
    // The count text and the formatted total are joined by a middle dot. The total uses the
    // project's currency, which is why a configuration change also emits textsChanged.
    return texts().count(u"rowCount", state.rows.size()) + QStringLiteral(" \u00B7 ") +
           NumberFormatter::formatCurrency(state.grandTotal(), currency);
}

bool MainOperativeController::hasSignature() const {
    return m_container.signatureProvider().hasSignature();
}

QString MainOperativeController::signatureLabel() const {
    return hasSignature() ? checkMark + texts().signatureTitle() : texts().signatureTitle();
}

void MainOperativeController::setLayoutWidth(double width) {
    if (width == m_layoutWidth) {
        return;
    }
    // The form, panelShown and panelWidth are computed from this width when read, so one
    // layoutChanged renews them all.
    m_layoutWidth = width;
    emit layoutChanged();
}

QString MainOperativeController::form() const {
    return Breakpoints::layoutFor(m_layoutWidth);
}

QString MainOperativeController::activeModule() const {
    return m_container.activeModuleProvider().activeModuleName();
}

bool MainOperativeController::panelShown() const {
    return !m_readOnly && form() == QStringLiteral("desktop") && !activeModule().isEmpty();
}

// Computed from the stored fraction and the layout width without asking whether the panel is
// shown, so opening a module does not alter it.
double MainOperativeController::panelWidth() const {
    return PanelFractionNotifier::widthOf(m_container.panelFractionProvider().fraction(),
                                          m_layoutWidth);
}

void MainOperativeController::setContext(QQuickItem* context) {
    if (context != m_context) {
        m_context = context;
        emit contextChanged();
    }
}

void MainOperativeController::showMessage(const QString& message, int durationMs) const {
    m_container.snackBarHelperProvider().show(
        m_context, message, SnackBarOptions{.duration = std::chrono::milliseconds(durationMs)});
}

void MainOperativeController::showFailure(const std::exception_ptr& failure) const {
    m_container.snackBarHelperProvider().show(
        m_context, storeFailureText(texts(), failure),
        SnackBarOptions{.backgroundColor = AppTheme::failure()});
}

// Gives nothing when no project is active, when the store has no such draft or when the draft is
// no longer pending. A store failure passes through as an exception for the caller to handle. No
// member is used after the await, so this coroutine needs no LifeGuard itself.
QCoro::Task<std::optional<ConfigDraft>> MainOperativeController::pendingDraft() const {
    const QString id = m_container.activeProjectIdProvider();
    if (id.isEmpty()) {
        co_return std::nullopt;
    }
    // The shared pointer lives in the coroutine's frame and keeps the repository alive until the
    // read has finished.
    const std::shared_ptr<ConfigDraftRepository> drafts =
        m_container.configDraftRepositoryProvider();
    auto loading = drafts->loadDraftById(id);
    std::optional<ConfigDraft> draft = co_await loading;
    if (draft && draft->status != ConfigStatus::pending) {
        draft.reset();
    }
    co_return draft;
}

QCoro::Task<bool> MainOperativeController::runStart() {
    if (m_readOnly) {
        co_return false;
    }
    // The screen can be destroyed while a task is suspended, so the guard is made before the first
    // await and tested after it, ahead of any use of a member.
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager =
        m_container.configLifecycleManagerProvider();
    try {
        auto reading = pendingDraft();
        const std::optional<ConfigDraft> draft = co_await reading;
        if (!alive || !draft) {
            co_return false;
        }
        // The manager and the draft are locals, so this call needs nothing from the controller.
        // The step is stored before the zones load, and a failure to store it skips the load.
        auto stepping = manager->setLastStep(draft->draftId, ConfigDraft::stepMetrics);
        co_await stepping;
        // A screen that has gone leaves the zones alone: the next one loads them.
        if (!alive) {
            co_return false;
        }
        m_container.zoneNotifierProvider().loadZones(draft->draftId);
    } catch (...) {
        co_return false;
    }
    co_return true;
}

QCoro::QmlTask MainOperativeController::start() {
    return runStart();
}

// Works on a read-only screen too, since it changes nothing. A failed read counts as no draft, so
// the caller gets the same empty identifier as for a project that is not pending.
QCoro::Task<QString> MainOperativeController::runEditTarget() {
    const LifeGuard alive(this);
    std::optional<ConfigDraft> draft;
    try {
        auto reading = pendingDraft();
        draft = co_await reading;
    } catch (...) {
        draft.reset();
    }
    co_return alive&& draft ? draft->draftId : QString();
}

QCoro::QmlTask MainOperativeController::editTarget() {
    return runEditTarget();
}

QCoro::Task<bool> MainOperativeController::runComplete() {
    return closeProject(false);
}

QCoro::QmlTask MainOperativeController::complete() {
    return runComplete();
}

QCoro::Task<bool> MainOperativeController::runArchive() {
    return closeProject(true);
}

// Shared by complete and archive. The draft is read again here rather than taken from the screen,
// so a project completed elsewhere in the meantime is not completed twice.
QCoro::Task<bool> MainOperativeController::closeProject(bool archiving) {
    if (m_readOnly) {
        co_return false;
    }
    const LifeGuard alive(this);
    const std::shared_ptr<ConfigLifecycleManager> manager =
        m_container.configLifecycleManagerProvider();
    // The exception is kept and shown only after the guard has been tested, because showFailure
    // uses the container and the context item. A failed completion leaves the try block, so the
    // archiving step is not reached.
    std::exception_ptr failure;
    try {
        auto reading = pendingDraft();
        const std::optional<ConfigDraft> draft = co_await reading;
        if (draft) {
            // An archived project is a completed one first: it keeps its completion time.
            auto completing = manager->completeDraft(*draft);
            co_await completing;
            if (archiving) {
                auto storing = manager->archiveDraft(draft->draftId);
                co_await storing;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The store's work may already be done at this point, but with the screen gone there is nobody
    // to tell and no member may be used, so the answer is false.
    if (!alive) {
        co_return false;
    }
    if (failure) {
        showFailure(failure);
        co_return false;
    }
    showMessage(archiving ? texts().configurationArchived() : texts().projectCompleted());
    co_return true;
}

QCoro::QmlTask MainOperativeController::archive() {
    return runArchive();
}

QVariantMap MainOperativeController::emailRequest(const QString& kind) const {
    if (m_readOnly) {
        return {};
    }
    // An unknown kind is refused silently and before the sheet is looked at, so the message about
    // missing data appears only for a valid request.
    if (kind != u"pdf" && kind != u"excel" && kind != u"both") {
        return {};
    }
    if (sheet().state().rows.isEmpty()) {
        showMessage(texts().noDataToExport());
        return {};
    }
    const std::optional<QByteArray> signature = m_container.signatureProvider().state();
    // With a signature held, "pdf" and "both" carry its bytes while "excel" carries an invalid
    // QVariant. The key is present in either case, so the composer can always look it up.
    const bool signs = kind != u"excel" && signature.has_value();
    return QVariantMap{{QStringLiteral("attachmentType"), kind},
                       {QStringLiteral("signature"), signs ? QVariant(*signature) : QVariant()}};
}

void MainOperativeController::emailFinished(const QVariant& result) {
    if (result.isValid() && !result.isNull()) {
        showMessage(texts().emailSent());
    }
}

void MainOperativeController::signatureCaptured(const QVariant& png) {
    if (m_readOnly || !png.isValid() || png.isNull()) {
        return;
    }
    const QByteArray bytes = png.toByteArray();
    // A value that is set but converts to no bytes must not replace the signature already held, so
    // it is dropped like a null one.
    if (bytes.isEmpty()) {
        return;
    }
    m_container.signatureProvider().replace(bytes);
    showMessage(checkMark + texts().signatureTitle(), signatureMessageMs);
}

void MainOperativeController::addEmptyRow() {
    if (!m_readOnly) {
        sheet().addRow(NewRowValues{});
    }
}

void MainOperativeController::undo() {
    if (!m_readOnly) {
        sheet().undo();
    }
}

void MainOperativeController::redo() {
    if (!m_readOnly) {
        sheet().redo();
    }
}
