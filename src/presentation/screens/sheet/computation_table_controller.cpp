/*
 * Drives the computation table: it passes the surveyor's edits to the current sheet's notifier and
 * reacts to the sheet's changes by grouping, scrolling and reporting failures. Edits of a row
 * start from currentRow(), which prefers an edit still being stored, and go through sendUpdate(),
 * which counts them until trackUpdate() sees each one answered. onSheetChanged() compares row
 * counts to spot added rows, then starts the delayed sort and scroll; a scroll that falls due
 * during a sort waits for groupingEnded(). The container can swap the notifier, so followSheet()
 * rebinds all of this, and work after a wait checks what is still there.
 */
#include "presentation/screens/sheet/computation_table_controller.h"

#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"
#include "core/utils/life_guard.h"
#include "domain/contract/measurement_book.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation/row_order_service.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/certificate_numbers.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/zone_notifier.h"
#include "presentation/screens/sheet/sheet_choices.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"

#include <QTimer>

#include <chrono>
#include <utility>

using namespace std::chrono_literals;

namespace {

// One change of the sheet's rows, by the versions of the rows before and after it.
struct RowsStep {
    quint64 before = 0;
    quint64 after = 0;
};

// Whether the step is the sheet's newest undo step and the rows it left are still shown, with no
// operation running or waiting: an undo now takes back exactly that change.
bool isLastStep(const ComputationNotifier& sheet, const RowsStep& step) {
    // With rows at version 7 before a change and 8 after it, the answer is yes only while version
    // 8 is shown and the newest undo entry holds version 7. One more edit shows another version,
    // and an undo would then take back that edit instead.
    const auto& undoable = sheet.undoRedo().stack().undoStack();
    return !sheet.isBusy() && sheet.state().rows.version() == step.after && !undoable.isEmpty() &&
           undoable.constLast().version() == step.before;
}

} // namespace

ComputationTableController::ComputationTableController(QObject* parent)
    : ComputationTableController(AppContainer::current(), parent) {}

ComputationTableController::ComputationTableController(AppContainer& container, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_rows(container) {
    // Runs before the other connections because it sets the sheet pointer that the slots and
    // getters dereference.
    followSheet();
    connect(&m_container, &AppContainer::computationNotifierChanged, this,
            &ComputationTableController::followSheet);
    connect(&m_rows, &SheetRowsModel::selectionChanged, this,
            &ComputationTableController::selectedTextChanged);
    connect(&m_rows, &SheetRowsModel::dropSlotChanged, this,
            &ComputationTableController::headerTintChanged);
    connect(&m_container.languageNotifierProvider(), &LanguageNotifier::languageChanged, this,
            [this] {
                emit textsChanged();
                emit selectedTextChanged();
                emit errorChanged();
            });
    connect(&m_container.zoneNotifierProvider(), &StateNotifierBase::changed, this,
            &ComputationTableController::zonesChanged);
    connect(&m_rows, &SheetRowsModel::groupingChanged, this,
            &ComputationTableController::autoGroupChanged);
}

// The old notifier is disconnected first, so its late changes no longer reach this table. Edits
// still counted belong to the old sheet and are forgotten. The row count starts from the new
// sheet's own size: otherwise going from a sheet of 10 rows to one of 50 would pass for added rows
// and set off a sort and a scroll at its next change.
void ComputationTableController::followSheet() {
    disconnect(m_sheetChanges);
    m_sheet = &m_container.computationNotifierProvider();
    m_sheetChanges = connect(m_sheet, &StateNotifierBase::changed, this,
                             &ComputationTableController::onSheetChanged);
    m_pending.clear();
    m_formerRowCount = static_cast<int>(m_sheet->state().rows.size());
    emit sheetChanged();
    emit errorChanged();
}

ComputationNotifier& ComputationTableController::sheet() const {
    return *m_sheet;
}

AppLocalizations ComputationTableController::texts() const {
    return m_container.trProvider();
}

void ComputationTableController::onSheetChanged() {
    const int rowCount = static_cast<int>(sheet().state().rows.size());
    // A former count of 0 is taken as a sheet being filled, not as growth: 0 to 40 rows neither
    // sorts nor scrolls, 40 to 41 does both. The count is stored only after this comparison.
    if (m_formerRowCount > 0 && m_formerRowCount < rowCount) {
        // The sort and the scroll run whatever happens meanwhile; the sort only while grouping.
        // The scroll lands on the sorted rows, however long the sort takes to be stored: on a
        // busy machine it may end after the scroll's own delay. A row dropped at a place stays
        // in view: no scroll to the end.
        const bool dropped = std::exchange(m_justDroppedAtSlot, false);
        if (autoGroup()) {
            groupAfterGrowth(dropped ? m_growthDelays.droppedSort : m_growthDelays.sort);
        }
        if (!dropped) {
            // An undo or a delete before the scroll runs takes its rows back: the list then
            // stays where the surveyor works instead of moving under the pointer.
            QTimer::singleShot(m_growthDelays.scroll, this, [this, grownTo = rowCount] {
                // Growth from 40 to 41 rows remembers 41. If an undo has brought the count back to
                // 40 when the timer fires, nothing scrolls; if another row made it 42, the request
                // still goes ahead.
                if (m_formerRowCount >= grownTo) {
                    requestScrollToEnd();
                }
            });
        }
    } else if (rowCount < m_formerRowCount) {
        // Fewer rows than before cancel a scroll held back by a running sort, as the rows it was
        // meant to show may be the ones removed. The mark of a dropped row goes too, so it cannot
        // be taken for a later addition.
        m_justDroppedAtSlot = false;
        m_scrollPending = false;
    }
    m_formerRowCount = rowCount;
    logNewFailure();
    emit sheetChanged();
    emit errorChanged();
}

void ComputationTableController::groupAfterGrowth(std::chrono::milliseconds delay) {
    // The sort is part of the change that added the rows, so one undo takes both away; the
    // sheet follows no undo or redo with it, which would record a step of its own and so empty
    // the redo history.
    const QPointer<ComputationTableController> self(this);
    // Several additions in quick succession can each have a sort under way, so they are counted,
    // and only the first one announces that arranging began. A step the sheet does not take is not
    // counted. The callback holds a guarded pointer because the sort may end after this controller
    // is gone.
    const bool taken = sheet().followStep({
        .delay = delay,
        .arrange = &ComputationNotifier::sectionOrder,
        .ended =
            [self] {
                if (self) {
                    self->groupingEnded();
                }
            },
    });
    if (taken && ++m_sortsRunning == 1) {
        emit arrangingChanged();
    }
}

void ComputationTableController::groupingEnded() {
    // With two sorts running, the first end brings the count from 2 to 1 and stops here; the
    // second brings it to 0, announces the end and releases the waiting scroll. A call at 0 is
    // ignored, so the count cannot go negative.
    if (m_sortsRunning == 0 || --m_sortsRunning > 0) {
        return;
    }
    emit arrangingChanged();
    if (m_scrollPending) {
        // The flag is cleared before the signal, so however many requests came in during the
        // sorts, one scroll goes out.
        m_scrollPending = false;
        emit scrollToEndRequested();
    }
}

bool ComputationTableController::loading() const {
    return sheet().state().isLoading;
}

bool ComputationTableController::canUndo() const {
    return sheet().state().canUndo;
}

bool ComputationTableController::canRedo() const {
    return sheet().state().canRedo;
}

QString ComputationTableController::error() const {
    return sheet().state().shownError(texts());
}

// Runs at every sheet change, while the same error may stay in the state across many of them.
// Remembering the last text logs it once; when the error has cleared in between, the same text is
// logged again.
void ComputationTableController::logNewFailure() {
    const ComputationState& state = sheet().state();
    const std::optional<QString>& failure = state.error;
    // A refusal is no failure: only the store's own texts go to the log.
    if (failure && !state.errorIsRefusal && failure != m_loggedFailure) {
        logFailure(QStringLiteral("A change of the sheet failed"), *failure);
    }
    m_loggedFailure = failure;
}

void ComputationTableController::setSelectionMode(bool on) {
    // The selection is emptied on entering and on leaving the mode, and also when the mode does
    // not change, so no earlier choice is carried into a bulk delete.
    m_rows.clearSelection();
    if (on != m_selectionMode) {
        m_selectionMode = on;
        emit selectionModeChanged();
        emit headerTintChanged();
    }
}

QString ComputationTableController::selectedText() const {
    return AppLocalizations::fill(texts().nSelected(),
                                  {{u"{n}", QString::number(m_rows.selectedCount())}});
}

QColor ComputationTableController::headerTint() const {
    // Selection mode wins over a drag: its faint red shows even while a drop slot is active.
    if (m_selectionMode) {
        QColor red = AppTheme::failure();
        red.setAlphaF(0.06F);
        return red;
    }
    if (m_rows.dropSlot() >= 0) {
        return QColor::fromRgba(0xFFE0F2F1);
    }
    return QColor(Qt::transparent);
}

QVariantList ComputationTableController::categoryChoices() const {
    return SheetChoices::categories(texts());
}

QVariantList ComputationTableController::sectionChoices() const {
    return SheetChoices::sections();
}

QVariantList ComputationTableController::zoneChoices() const {
    return SheetChoices::zones(m_container.zoneNotifierProvider().state().zones);
}

QColor ComputationTableController::categoryColor(const QString& category) {
    return SheetChoices::categoryColor(fromString<CategoryType>(category));
}

QColor ComputationTableController::sectionColor(const QString& sectionName) {
    return SheetChoices::sectionColor(sectionName);
}

void ComputationTableController::setContext(QQuickItem* context) {
    if (context != m_context) {
        m_context = context;
        emit contextChanged();
    }
}

void ComputationTableController::addEmptyRow() {
    sheet().addRow(NewRowValues{});
}

void ComputationTableController::undo() {
    sheet().undo();
}

void ComputationTableController::redo() {
    sheet().redo();
}

void ComputationTableController::toggleSearch() {
    m_showSearch = !m_showSearch;
    // Hiding the search also empties the query, so the rows are not left filtered by a text nobody
    // can see.
    if (!m_showSearch) {
        m_rows.setSearchQuery(QString());
    }
    emit searchChanged();
}

void ComputationTableController::setSearchQuery(const QString& query) {
    m_rows.setSearchQuery(query);
}

// The row an edit must start from. If a description is still being stored when the category is
// changed, the sheet still holds the old description; starting from the sheet's row would write
// that back over the new one. The pending copy already has both.
std::optional<ComputationRow> ComputationTableController::currentRow(const QString& rowId) const {
    if (const auto pending = m_pending.constFind(rowId); pending != m_pending.cend()) {
        return pending->first;
    }
    return heldRow(rowId);
}

std::optional<ComputationRow> ComputationTableController::heldRow(const QString& rowId) const {
    const SharedRowList& rows = sheet().state().rows;
    const qsizetype at = rows.indexOfId(rowId);
    if (at < 0) {
        return std::nullopt;
    }
    // Returns a copy, so callers can change it freely without touching the sheet's shared rows.
    return rows[at];
}

void ComputationTableController::sendUpdate(ComputationRow row,
                                            ComputationNotifier::RefusalWording wording) {
    // The edit is recorded before the update starts, because the coroutine runs at once up to its
    // first suspension and counts the edit down when it is answered. A new id starts with a count
    // of 0.
    auto& [latest, outstanding] = m_pending[row.id];
    latest = row;
    ++outstanding;
    trackUpdate(std::move(row), std::move(wording));
}

void ComputationTableController::requestScrollToEnd() {
    // While a sort runs the last rows are not yet in their final places, so the request is only
    // noted; groupingEnded() sends it on.
    if (m_sortsRunning > 0) {
        m_scrollPending = true;
        return;
    }
    emit scrollToEndRequested();
}

// Row and wording are taken by value: the coroutine outlives the call that started it, and
// references to the caller's arguments would dangle after the first wait.
QCoro::Task<> ComputationTableController::trackUpdate(ComputationRow row,
                                                      ComputationNotifier::RefusalWording wording) {
    const LifeGuard alive(this);
    QPointer<ComputationNotifier> sheetOfEdit = m_sheet;
    auto storing = sheet().updateRow(row, std::move(wording));
    const bool stored = co_await storing;
    // If the sheet was swapped during the wait, followSheet() has already emptied the pending
    // edits. Counting down now could hit an edit of the new sheet under the same id.
    if (!alive || sheetOfEdit != m_sheet) {
        co_return;
    }
    // Once the last edit of the row is done, the sheet's row is the one to start from: the
    // stored edit, or what a failure left.
    const auto pending = m_pending.find(row.id);
    // After two quick edits of a row the count is 2. The first answer leaves 1 and the entry
    // stays, so currentRow() keeps giving the newer edit; the second reaches 0 and removes it.
    if (pending != m_pending.end() && --pending->second <= 0) {
        m_pending.erase(pending);
    }
    // A refused edit changed nothing: what was typed goes, and the row as kept shows again.
    // A store that failed is no refusal: the typing stays for the surveyor to try again.
    if (!stored && sheet().state().errorIsRefusal) {
        emit editRefused(row.id);
    }
}

void ComputationTableController::editRow(const QString& rowId,
                                         const std::function<void(ComputationRow&)>& change,
                                         ComputationNotifier::RefusalWording wording) {
    // The change works on a copy of the latest version of the row, and an id that is no longer in
    // the sheet is ignored.
    std::optional<ComputationRow> row = currentRow(rowId);
    if (!row) {
        return;
    }
    change(*row);
    sendUpdate(std::move(*row), std::move(wording));
}

void ComputationTableController::setDescription(const QString& rowId, const QString& text) {
    std::optional<ComputationRow> row = currentRow(rowId);
    // A locked or certified row is left alone without a message; nothing is sent, so no undo step
    // arises from here.
    if (!row || row->categoryLocked || MeasurementBook::isCertified(*row)) {
        return;
    }
    row->description = text.trimmed();
    sendUpdate(std::move(*row));
}

void ComputationTableController::setCategory(const QString& rowId, const QString& category) {
    std::optional<ComputationRow> row = currentRow(rowId);
    if (!row || row->categoryLocked || MeasurementBook::isCertified(*row)) {
        return;
    }
    row->category = fromString<CategoryType>(category);
    sendUpdate(std::move(*row));
}

void ComputationTableController::setSection(const QString& rowId, const QString& sectionName) {
    std::optional<ComputationRow> row = currentRow(rowId);
    if (!row) {
        return;
    }
    row->sectionName = sectionName;
    sendUpdate(std::move(*row));
}

void ComputationTableController::setZone(const QString& rowId, const QString& zoneId,
                                         const QString& name) {
    std::optional<ComputationRow> row = currentRow(rowId);
    if (!row) {
        return;
    }
    row->zoneId = zoneId;
    // The name is stored beside the id, so both must be set together to keep the row's zone
    // consistent.
    row->zoneName = name;
    sendUpdate(std::move(*row));
}

void ComputationTableController::setCustomNote(const QString& rowId, const QString& text) {
    std::optional<ComputationRow> row = currentRow(rowId);
    // The note belongs to the custom category alone; for other categories the text is dropped.
    if (!row || row->category != CategoryType::customNote) {
        return;
    }
    row->customNote = text.trimmed();
    sendUpdate(std::move(*row));
}

void ComputationTableController::duplicate(const QString& rowId) {
    // Copies the latest version, including an edit that is still on its way to the store.
    if (const std::optional<ComputationRow> row = currentRow(rowId)) {
        sheet().duplicateRow(*row);
    }
}

void ComputationTableController::duplicateEmpty(const QString& rowId) {
    const std::optional<ComputationRow> row = currentRow(rowId);
    if (!row) {
        return;
    }
    // Takes over what describes the work and its price. Fields not named here, the zone among
    // them, keep the defaults of NewRowValues.
    sheet().addRow(NewRowValues{
        .category = row->category,
        .description = row->description,
        .unitPrice = row->unitPrice,
        .customNote = row->customNote,
        .sectionName = row->sectionName,
        .unitType = row->unitType,
    });
}

QString ComputationTableController::deleteQuestion(const QString& rowId) const {
    const std::optional<ComputationRow> row = currentRow(rowId);
    if (!row) {
        return {};
    }
    return AppLocalizations::fill(
        texts().deleteRowConfirm(),
        {{u"{order}", QString::number(row->orderNumber)}, {u"{desc}", row->description}});
}

bool ComputationTableController::refuseCertifiedDelete(const QString& rowId) const {
    const std::optional<ComputationRow> row = currentRow(rowId);
    // True means the delete was refused and the reason shown, so the caller must stop. An unknown
    // row gives false. The certificate id is dereferenced below only once the row is known to be
    // certified.
    if (!row || !MeasurementBook::isCertified(*row)) {
        return false;
    }
    showFailure(AppLocalizations::fill(
        texts().lookup(u"certifiedRowLocked"),
        {{u"{sal}", m_container.certificateNumbersProvider().labelOf(*row->salId)}}));
    return true;
}

void ComputationTableController::showFailure(const QString& message) const {
    m_container.snackBarHelperProvider().show(
        m_context, message, SnackBarOptions{.backgroundColor = AppTheme::failure()});
}

QCoro::Task<bool> ComputationTableController::runDeleteRow(QString rowId) {
    const LifeGuard alive(this);
    const SharedRowList& rows = sheet().state().rows;
    const qsizetype position = rows.indexOfId(rowId);
    if (position < 0) {
        co_return false;
    }
    // Row and position are copied before the delete, because afterwards the sheet no longer holds
    // them and the Undo needs both.
    const ComputationRow deleted = rows[position];
    QPointer<ComputationNotifier> sheetOfDelete = m_sheet;
    auto deleting = sheet().deleteRow(rowId);
    const bool deletedInStore = co_await deleting;
    if (!alive) {
        co_return false;
    }
    if (!deletedInStore) {
        showFailure(error());
        co_return false;
    }
    // The delete's step: from the rows before it to the rows it left.
    std::optional<RowsStep> step;
    // The newest undo entry holds the rows as they were before the delete, so its version and the
    // one shown now describe the step. Without an entry to read, no step is recorded and the Undo
    // restores the row directly.
    if (sheetOfDelete && sheetOfDelete->undoRedo().canUndo()) {
        step =
            RowsStep{.before = sheetOfDelete->undoRedo().stack().undoStack().constLast().version(),
                     .after = sheetOfDelete->state().rows.version()};
    }
    const AppLocalizations tr = texts();
    m_container.snackBarHelperProvider().show(
        m_context, tr.lookup(u"delete") + QStringLiteral(": ") + deleted.description,
        // The default time of a message with an action: long enough to reach its Undo.
        SnackBarOptions{
            .actionLabel = tr.undo(),
            // The Undo brings back this row, whatever was changed since. While the delete is
            // still the sheet's last change it is undone, so that Redo can delete the row again.
            .onAction =
                [sheetOfDelete, deleted, position, step] {
                    // The action can be pressed long after the delete, so it captures copies and a
                    // guarded sheet pointer but not the controller. If row 5 was deleted and
                    // another cell edited since, the row is put back at index 4 and the later edit
                    // stays.
                    if (!sheetOfDelete) {
                        return;
                    }
                    if (step && isLastStep(*sheetOfDelete, *step)) {
                        sheetOfDelete->undo();
                    } else {
                        sheetOfDelete->restoreRow(deleted, static_cast<int>(position));
                    }
                },
        });
    co_return true;
}

QCoro::QmlTask ComputationTableController::deleteRow(const QString& rowId) {
    return runDeleteRow(rowId);
}

QCoro::Task<bool> ComputationTableController::runBulkDelete() {
    const LifeGuard alive(this);
    const QStringList ids = m_rows.selectedLiveIds();
    if (ids.isEmpty()) {
        co_return false;
    }
    // The notice about rows that stay is made before the delete, while the sheet still holds all
    // the selected rows.
    const QString kept = m_container.certificateNumbersProvider().keptText(
        sheet().state().rows, QSet<QString>(ids.cbegin(), ids.cend()), texts());
    auto deleting = sheet().bulkDelete(ids);
    const bool deleted = co_await deleting;
    if (!alive) {
        co_return false;
    }
    if (!deleted) {
        showFailure(error());
        co_return false;
    }
    if (!kept.isEmpty()) {
        m_container.snackBarHelperProvider().show(m_context, kept);
    }
    // Only a successful delete leaves selection mode; after a failure the selection stays, so the
    // surveyor can try again.
    setSelectionMode(false);
    co_return true;
}

QCoro::QmlTask ComputationTableController::bulkDelete() {
    return runBulkDelete();
}

void ComputationTableController::moveRow(int from, int to) {
    // An empty order means the move changes nothing, so no step is sent.
    const QStringList order = m_rows.reorderedIds(from, to);
    if (order.isEmpty()) {
        return;
    }
    const SharedRowList& rows = sheet().state().rows;
    // An index from id to place spares a search through the whole sheet for each row.
    QHash<QString, qsizetype> placeOf;
    placeOf.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        placeOf.insert(rows[i].id, i);
    }
    QList<ComputationRow> reordered;
    reordered.reserve(order.size());
    for (const QString& id : order) {
        ComputationRow row = rows[placeOf.value(id)];
        // Numbers follow the new places from 1: dragging C to the front of A, B, C gives C 1, A 2,
        // B 3.
        row.orderNumber = static_cast<int>(reordered.size()) + 1;
        reordered.append(std::move(row));
    }
    if (autoGroup()) {
        // Regrouped by section at once, keeping the dragged order within each section: one
        // drag is one step, and a drag the grouping takes back is none.
        reordered = RowOrderService::sortBySection(std::move(reordered));
    }
    sheet().reorderRows(std::move(reordered));
}

QCoro::Task<bool> ComputationTableController::runAddZone(QString rowId, QString name,
                                                         QString floor) {
    const LifeGuard alive(this);
    name = name.trimmed();
    // A blank name ends here without a message, before anything is stored.
    if (name.isEmpty()) {
        co_return false;
    }
    std::optional<Zone> added;
    QString failure;
    try {
        auto adding = m_container.zoneNotifierProvider().addZone(name, floor.trimmed());
        added = co_await adding;
    } catch (...) {
        // The text is only kept here and shown after the check below, as the controller may have
        // gone during the wait.
        failure = describeException(std::current_exception());
    }
    if (!alive) {
        co_return false;
    }
    if (!added) {
        showFailure(failure);
        co_return false;
    }
    // Goes through the normal edit path, so changes made to the row during the wait are kept. If
    // the row has been deleted meanwhile, the new zone remains and no row is changed.
    setZone(rowId, added->zoneId, added->name);
    co_return true;
}

QCoro::QmlTask ComputationTableController::addZone(const QString& rowId, const QString& name,
                                                   const QString& floor) {
    return runAddZone(rowId, name, floor);
}
