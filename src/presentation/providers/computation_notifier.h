#pragma once

#include "core/utils/state_notifier.h"
#include "core/utils/task_queue.h"
#include "domain/entities/grand_total_parts.h"
#include "presentation/providers/computation/new_row_values.h"
#include "presentation/providers/computation/row_crud_service.h"
#include "presentation/providers/computation/row_order_service.h"
#include "presentation/providers/computation/template_ops_service.h"
#include "presentation/providers/computation/undo_redo_service.h"
#include "presentation/providers/computation_state.h"

#include <QStringList>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppContainer;

/// The takeoff sheet of one project. Every change to its rows goes through the operations
/// below: each records the rows it starts from for undo, stores its change, then publishes the
/// new rows. The operations run one after another, so one that waits on the store never
/// publishes rows another has already replaced.
///
/// Every operation gives true when it did what was asked and false when it failed; the failure's
/// text is then the state's error. No failure leaves an operation.
///
/// Rows entering the sheet (added, inserted, duplicated, edited, restored, imported, pasted,
/// dropped or loaded from a template), and prices a currency switch would convert, are refused
/// before any store call when one of their figures, or a total of the sheet with them (the
/// grand total with the bar's margin and second tax included), would pass what the sheet
/// admits (FigureBounds); the error is then the text of key `rowFiguresTooLarge`.
///
/// A change that is refused (a certified row's figures or deletion, figures too large, a delete
/// of certified rows only) records no undo step: both histories stay as they were, so the next
/// undo takes back the last change made and a redo stays possible.
class ComputationNotifier final : public StateNotifier<ComputationState> {
public:
    /// Starts empty and loads the project's rows right after the current event.
    ComputationNotifier(AppContainer& container, QString projectId, QObject* parent = nullptr);

    /// The project this sheet belongs to; every store call goes to it.
    const QString& projectId() const { return m_projectId; }

    QCoro::Task<bool> loadRows();

    /// The rule a currency switch applies to every stored price.
    using PriceConversion = std::function<double(double)>;
    /// Converts every stored price into another currency and gives the rule it applied, or none
    /// when nothing was converted; it catches its own failures.
    using CurrencyConversion = std::function<QCoro::Task<std::optional<PriceConversion>>()>;
    /// Runs `convert` in this sheet's turn, so that no row operation runs between the
    /// conversion and the reload after it, then reads the rows again. Both histories are
    /// forgotten: their snapshots hold prices of the former currency, which an undo would bring
    /// back under the new one. An operation called before the conversion ran converts the
    /// prices it brings by the same rule when its turn comes. When the reload fails, the sheet
    /// keeps its error and shows its rows converted by the same rule, as the store now holds
    /// them; they stay unconfirmed, so every operation that writes or hands out rows reads the
    /// store again first and is refused, with the error saying so, while that read fails.
    /// Gives true when the prices were converted and the rows read again.
    QCoro::Task<bool> switchCurrency(CurrencyConversion convert);

    /// Whether the rows shown, their prices converted by `rule`, stay within what the sheet
    /// admits; otherwise false, with the refusal as the error. A currency switch asks it in the
    /// sheet's turn, before it converts anything.
    bool admitsConverted(const PriceConversion& rule);

    /// A reload after a currency switch failed and none has succeeded since: the rows shown
    /// were converted in memory only.
    bool rowsUnconfirmed() const { return m_staleRows; }

    /// The rows as the store holds them, in this sheet's turn: read again first when a failed
    /// reload after a currency switch left the rows shown unconfirmed. Raises AppException with
    /// the sheet's error when they cannot be read, or when the sheet was retired meanwhile.
    QCoro::Task<SharedRowList> storedRows();

    /// The rows a certificate covers and its key.
    struct CertifiedRows {
        qint64 salId = 0;
        QStringList rowIds;
    };
    /// Stores a certificate over some of the rows in one store call and gives what it covered,
    /// or none when it stored nothing; it is handed the rows as they are in its turn and
    /// catches its own failures.
    using Certification = std::function<QCoro::Task<std::optional<CertifiedRows>>(SharedRowList)>;
    /// Runs `certify` in this sheet's turn, so that no row operation runs between the reading
    /// of the rows and their certification, then shows the covered rows with the certificate's
    /// key. Both histories are forgotten: an undo would give a certified row back its empty key
    /// and the next certificate would cover it again. Gives true when rows were certified.
    QCoro::Task<bool> certifyRows(Certification certify);
    /// Appends the row at the end of the sheet; on success it is the last of the rows.
    QCoro::Task<bool> addRow(NewRowValues values);
    /// Appends the rows at the end of the sheet in list order, all in one store transaction and
    /// one undo step: when the store refuses one, none is added.
    QCoro::Task<bool> addRows(QList<NewRowValues> values);
    /// Stores every field of the row and shows it in place of the row with its identifier.
    /// The row keeps the order number, the booking and the certificate the sheet holds for it,
    /// whatever the given ones. An edit that moves the figures of a row a certificate covers
    /// is refused with an error naming the certificate, also when the store holds it certified
    /// while the sheet did not (another program closed it): the sheet then reads its rows
    /// again.
    ///
    /// `wording`, when given, words the refusal of figures too large in place of
    /// `rowFiguresTooLarge`, from the row as the sheet keeps it: an edit of one figure says
    /// which figure was refused and what the row keeps.
    using RefusalWording = std::function<QString(const ComputationRow& kept)>;
    QCoro::Task<bool> updateRow(ComputationRow row, RefusalWording wording = {});
    /// Refused, with an error naming the certificate, for a row a certificate covers (in the
    /// store too, the sheet then reading its rows again).
    QCoro::Task<bool> deleteRow(QString rowId);
    /// Puts a deleted row back at `position` (clamped) among the rows as they are now, renumbers
    /// them and makes the store hold them: what changed since the delete stays. Nothing is done
    /// for a row the sheet shows again already.
    QCoro::Task<bool> restoreRow(ComputationRow row, int position);
    /// Adds a new-construction row (whatever category `values` names) at `index`, clamped to
    /// the sheet. It takes the number of the row it displaces and the rows after it the next
    /// ones, in the store in one transaction and in the sheet without reading it again; the
    /// rows before it keep theirs. A sheet whose numbers do not follow its order is numbered
    /// 1..n first.
    QCoro::Task<bool> insertRowAt(int index, NewRowValues values);
    /// Adds a copy of the row just after it, numbered as an insert there is: every field of its
    /// measure and price (its section, zone and notes too), none of its contract records (no
    /// certificate, booking or booking date).
    QCoro::Task<bool> duplicateRow(ComputationRow row);
    /// Deletes every row but the certified measurements, which stay in place, numbered 1..n.
    QCoro::Task<bool> clearAllRows();
    /// Deletes the rows with these identifiers but the certified measurements, which stay; the
    /// rows left are numbered 1..n. Gives true also when every one of them was certified.
    QCoro::Task<bool> bulkDelete(QStringList rowIds);
    /// Restores the rows before the last change and makes the store hold them. When the store
    /// refuses, nothing of it changes: the history is put back and the sheet shows again the
    /// rows it showed before, which are the ones the store still holds, with the error. They
    /// are not read again, as a store that refused the write may refuse the read too.
    QCoro::Task<bool> undo();
    QCoro::Task<bool> redo();

    /// Shows the sheet's rows in the order of the given ones, renumbered 1..n, and stores that
    /// order. Only their order is taken: each row is shown as the sheet holds it when this
    /// operation's turn comes, and rows the list misses follow in their order.
    QCoro::Task<bool> reorderRows(QList<ComputationRow> rows);
    // The whole-sheet sorts (RowOrderService gives their orders). Each can be undone.
    //
    // When an order store fails (a sort, a reorder, the renumbering after an insert, a
    // duplicate or a bulk delete), the new order stays shown with the error, but each row keeps
    // the number the store holds: a later write of a row never stores a number that another
    // live row has.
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

    /// A new order of the rows shown: the same rows, each as given, numbered anew.
    using Arrange = std::function<SharedRowList(const SharedRowList&)>;
    /// The order sortBySection gives.
    static SharedRowList sectionOrder(const SharedRowList& rows);

    /// What a view makes follow a change of rows it is told of (the grouping by section after
    /// rows were added): after `delay`, the rows take the order `arrange` gives, as part of that
    /// change's undo step and before any other operation runs, so that one undo takes both
    /// away. `ended` is called once, when the new order is shown or was given up.
    struct FollowUp {
        std::chrono::milliseconds delay{0};
        Arrange arrange;
        std::function<void()> ended;
    };
    /// Takes the follow-up of the change being published, and gives whether it did: only a
    /// change that records an undo step is followed, never an undo, a redo or a reload, and a
    /// change that fails is not. A later request within the same change replaces an earlier
    /// one, which ends unmade.
    bool followStep(FollowUp followUp);

    const UndoRedoService& undoRedo() const { return m_undoRedo; }

    /// True while an operation runs or waits for its turn.
    bool isBusy() const { return m_queue.isBusy(); }

    /// Ends this sheet's life once its running operations are done (another project was
    /// opened): it starts no new operation and deletes itself when idle.
    void retire();

private:
    enum class History { undo, redo };
    /// Whether an operation writes rows or hands them out: such an operation reads the store
    /// again first while the rows shown are unconfirmed, and is refused when that read fails.
    enum class Access { reads, writes };

    void writeState(ComputationState next);
    /// Publishes what `edit` makes of a copy of the shown rows.
    template <typename Edit> void editRows(Edit edit);
    void pushUndo();
    /// Puts back the histories taken before a step that recorded nothing and shows their flags.
    void takeBackStep(UndoRedoService::Histories histories);
    void fail(const std::exception_ptr& failure);
    /// The refusal of rows whose figures the sheet's totals could not hold.
    QString figuresTooLargeText() const;
    /// The grand total bar's margin and second tax, which the grand total adds to the sheet's.
    GrandTotalParts::Percentages barPercentages() const;
    /// True when the rows may enter the sheet in place of the row `leavingId` (none when
    /// empty): their own figures and the sheet's totals with them, the grand total with the
    /// bar's margin and second tax included, stay within their bounds (SheetTotals::admits).
    /// Otherwise false, with the refusal as the error: what `refusal` words, or
    /// `rowFiguresTooLarge` without it (or when it words nothing).
    bool admits(const QList<ComputationRow>& entering, const QString& leavingId = {},
                const std::function<QString()>& refusal = {});
    /// True when the rows shown are the store's, after reading them again if a currency
    /// switch left them unconfirmed; false, with the error saying so, when that read fails.
    QCoro::Task<bool> confirmRows();
    /// `price` as the store holds it now, for an operation called when `seen` conversions had
    /// run.
    double priceNow(std::size_t seen, double price) const;
    /// Stores the order of the rows shown; when that fails, the rows keep the numbers they have
    /// in `stored` (those the store holds) and the failure passes on.
    QCoro::Task<> storeShownOrder(SharedRowList stored);
    QCoro::Task<> reloadNow();
    QCoro::Task<bool> restore(History history);
    /// The frame of every operation: nothing once retired, one operation at a time in the
    /// queue's order, nothing after this sheet is gone, and no write on stale rows; then `work`.
    template <typename Work> QCoro::Task<bool> inTurn(Access access, Work work);
    /// The frame of every change of rows: its turn, the undo step, the work, the failure into
    /// the state.
    template <typename Work> QCoro::Task<bool> mutate(Work work);
    /// Stores a new row at `position` (clamped) of the sheet, the rows after it moved one
    /// number on in the store and the sheet alike, and shows it there.
    QCoro::Task<bool> addAt(NewRowValues values, qsizetype position);
    void scheduleDisposal();
    /// Deletes the rows with these identifiers that no certificate covers, as bulkDelete does.
    QCoro::Task<bool> deleteUncertified(QStringList rowIds);
    /// The error of a change refused because the certificate with the key covers the row.
    QCoro::Task<> refuseCertified(qint64 salId);
    /// The same, when the store refused the change: the sheet reads its rows again first.
    QCoro::Task<> refuseStoredCertified(qint64 salId);
    /// In its own turn: arrangeShown as an undo step of its own.
    QCoro::Task<bool> rearrange(Arrange arrange);
    enum class Step { own, joined };
    /// Publishes the rows `arrange` makes of the current ones and stores their order. An order
    /// in which no row moves is no step: only new numbers, when it gives any, are shown and
    /// stored. Otherwise an own step records the rows before it for undo; a joined one is part
    /// of the step its turn began.
    QCoro::Task<bool> arrangeShown(Arrange arrange, Step step);
    /// Runs the follow-up taken in this turn, once the step it follows ended as `stepDone`.
    QCoro::Task<> runFollowUp(bool stepDone);
    RowOrderService& order();
    TemplateOpsService& templates();

    AppContainer& m_container;
    QString m_projectId;
    RowCrudService m_crud;
    UndoRedoService m_undoRedo;
    TaskQueue m_queue;
    bool m_retired = false;
    /// The price conversions run while this sheet lived, oldest first.
    std::vector<PriceConversion> m_priceConversions;
    /// Whether the running turn has recorded an undo step, which a follow-up may join.
    bool m_stepOpen = false;
    /// The running change was refused as a whole although it gives true (a delete of
    /// certified rows only): it records no step.
    bool m_refusedWhole = false;
    std::optional<FollowUp> m_followUp;
    /// A reload after a currency switch failed: the rows shown were converted in memory and
    /// have not been read from the store since.
    bool m_staleRows = false;
    /// Why the last read to confirm them failed.
    QString m_staleCause;
    std::unique_ptr<RowOrderService> m_order;
    std::unique_ptr<TemplateOpsService> m_templates;
};
