#pragma once

#include "core/utils/state_notifier.h"
#include "core/utils/task_queue.h"
#include "presentation/providers/computation/new_row_values.h"
#include "presentation/providers/computation/row_crud_service.h"
#include "presentation/providers/computation/row_order_service.h"
#include "presentation/providers/computation/template_ops_service.h"
#include "presentation/providers/computation/undo_redo_service.h"
#include "presentation/providers/computation_state.h"

#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class AppContainer;

/// The takeoff sheet of one project. Every change to its rows goes through the operations
/// below: each records the rows it starts from for undo, stores its change, then publishes the
/// new rows. The operations run one after another, so one that waits on the store never
/// publishes rows another has already replaced.
///
/// Every operation gives true when it did what was asked and false when it failed; the failure's
/// text is then the state's error. No failure leaves an operation.
class ComputationNotifier final : public StateNotifier<ComputationState> {
public:
    /// Starts empty and loads the project's rows right after the current event.
    ComputationNotifier(AppContainer& container, QString projectId, QObject* parent = nullptr);

    /// The project this sheet belongs to; every store call goes to it.
    const QString& projectId() const { return m_projectId; }

    QCoro::Task<bool> loadRows();
    /// Reloads the rows after their prices were converted into another currency. Both
    /// histories are forgotten: their snapshots hold prices of the former currency, which an
    /// undo would bring back under the new one.
    QCoro::Task<bool> reloadAfterCurrencySwitch();
    /// Appends the row at the end of the sheet; on success it is the last of the rows.
    QCoro::Task<bool> addRow(NewRowValues values);
    /// Stores every field of the row and shows it in place of the row with its identifier.
    QCoro::Task<bool> updateRow(ComputationRow row);
    QCoro::Task<bool> deleteRow(QString rowId);
    /// Adds a new-construction row (whatever category `values` names) at `index`, clamped to
    /// the sheet, and renumbers the sheet.
    QCoro::Task<bool> insertRowAt(int index, NewRowValues values);
    /// Adds a copy of the row's category, description, price, lock, note and dimensions just
    /// after it, and renumbers the sheet.
    QCoro::Task<bool> duplicateRow(ComputationRow row);
    QCoro::Task<bool> clearAllRows();
    QCoro::Task<bool> bulkDelete(QStringList rowIds);
    /// Restores the rows before the last change and makes the store hold them. When the store
    /// refuses, nothing of it changes, the history is put back, the error is set and the rows
    /// are read again, so the sheet never shows rows the store does not hold.
    QCoro::Task<bool> undo();
    QCoro::Task<bool> redo();

    /// Shows the rows in the given order and stores it. They are renumbered 1..n first, so the
    /// sheet and the store never disagree on a row's number.
    QCoro::Task<bool> reorderRows(QList<ComputationRow> rows);
    // The whole-sheet sorts (RowOrderService gives their orders). Each can be undone; a store
    // failure keeps the sorted order shown and sets the error.
    QCoro::Task<bool> sortBySection();
    QCoro::Task<bool> sortByZone();
    QCoro::Task<bool> sortByTotal();
    QCoro::Task<bool> sortByDescription();
    QCoro::Task<bool> sortByCategory();

    /// Stores the rows shown, in display order, as a new template named `name`.
    QCoro::Task<bool> saveAsTemplate(QString name);
    /// Adds the template's rows after the sheet's (all or none) and reads the sheet again;
    /// one undo step takes them away.
    QCoro::Task<bool> loadFromTemplate(QString templateId);

    const UndoRedoService& undoRedo() const { return m_undoRedo; }

    /// True while an operation runs or waits for its turn.
    bool isBusy() const { return m_queue.isBusy(); }

    /// Ends this sheet's life once its running operations are done (another project was
    /// opened): it starts no new operation and deletes itself when idle.
    void retire();

private:
    enum class History { undo, redo };

    void writeState(ComputationState next);
    /// Publishes what `edit` makes of a copy of the shown rows.
    template <typename Edit> void editRows(Edit edit);
    void pushUndo();
    void fail(const std::exception_ptr& failure);
    QCoro::Task<> reloadNow();
    QCoro::Task<bool> restore(History history);
    /// The frame of every change: its turn, the undo step, the work, the failure into the state.
    template <typename Work> QCoro::Task<bool> mutate(Work work);
    /// Moves the just-added row within the reloaded sheet to `position`, or just after the row
    /// `afterRowId` when one is named, renumbers, publishes and stores the order.
    QCoro::Task<bool> placeAddedRow(ComputationRow added, qsizetype position, QString afterRowId);
    void scheduleDisposal();
    using Arrange = std::function<QList<ComputationRow>(const SharedRowList&)>;
    /// Snapshot, publish the rows `arrange` makes of the current ones, store their order.
    QCoro::Task<bool> rearrange(Arrange arrange);
    RowOrderService& order();
    TemplateOpsService& templates();

    AppContainer& m_container;
    QString m_projectId;
    RowCrudService m_crud;
    UndoRedoService m_undoRedo;
    TaskQueue m_queue;
    bool m_retired = false;
    std::unique_ptr<RowOrderService> m_order;
    std::unique_ptr<TemplateOpsService> m_templates;
};
