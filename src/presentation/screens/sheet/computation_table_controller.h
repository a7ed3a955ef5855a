#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/entities/computation_row.h"
#include "presentation/models/sheet_rows_model.h"
#include "presentation/providers/computation_notifier.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

class AppContainer;

/// The sheet view: its rows, the search, the grouping, the selection, the reordering, what
/// follows when rows are added, and every edit a row card makes. Each change of rows goes to
/// the sheet's notifier; this holds only what the view shows.
///
/// An edit changes one field of the row as the sheet holds it (or as the last edit still on
/// its way left it), so a card never writes back what another change replaced.
class ComputationTableController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SheetRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY sheetChanged)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY sheetChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY sheetChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY sheetChanged)
    /// Whether a sort that follows a growth of the sheet is still to come or to be stored; it is
    /// part of the change that grew the sheet, and the sheet takes no other operation until it
    /// ends.
    Q_PROPERTY(bool arranging READ arranging NOTIFY arrangingChanged)
    /// What the sheet's last failed operation came from, in the interface language; "" when
    /// none. Its technical text goes to the log.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

    Q_PROPERTY(bool showSearch READ showSearch NOTIFY searchChanged)
    Q_PROPERTY(bool autoGroup READ autoGroup WRITE setAutoGroup NOTIFY autoGroupChanged)
    Q_PROPERTY(
        bool selectionMode READ selectionMode WRITE setSelectionMode NOTIFY selectionModeChanged)
    /// "3 selected"
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectedTextChanged)
    /// The header bar's colour: red while selecting, teal while an item hovers, else none.
    Q_PROPERTY(QColor headerTint READ headerTint NOTIFY headerTintChanged)

    /// The choosers of the row cards: {value, label, color} and {name, zoneId}.
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY textsChanged)
    Q_PROPERTY(QVariantList sectionChoices READ sectionChoices CONSTANT)
    Q_PROPERTY(QVariantList zoneChoices READ zoneChoices NOTIFY zonesChanged)

    /// The view's item: messages show only while it is in a window.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
public:
    /// Follows the run's container.
    explicit ComputationTableController(QObject* parent = nullptr);
    explicit ComputationTableController(AppContainer& container, QObject* parent = nullptr);

    SheetRowsModel* rows() { return &m_rows; }
    bool loading() const;
    bool hasRows() const { return m_rows.sheetCount() > 0; }
    bool canUndo() const;
    bool canRedo() const;
    bool arranging() const { return m_sortsRunning > 0; }
    QString error() const;

    bool showSearch() const { return m_showSearch; }
    bool autoGroup() const { return m_rows.grouping(); }
    void setAutoGroup(bool on) { m_rows.setGrouping(on); }
    bool selectionMode() const { return m_selectionMode; }
    /// On or off, the selection starts empty.
    void setSelectionMode(bool on);
    QString selectedText() const;
    QColor headerTint() const;

    QVariantList categoryChoices() const;
    QVariantList sectionChoices() const;
    QVariantList zoneChoices() const;
    /// The colours of the cards' marks.
    Q_INVOKABLE static QColor categoryColor(const QString& category);
    Q_INVOKABLE static QColor sectionColor(const QString& sectionName);

    QQuickItem* context() const { return m_context; }
    void setContext(QQuickItem* context);

    // The toolbar.
    Q_INVOKABLE void addEmptyRow();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    /// Shows or hides the search bar; hidden, it searches nothing.
    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void setSearchQuery(const QString& query);

    // The row card's edits, one update each.
    Q_INVOKABLE void setDescription(const QString& rowId, const QString& text);
    Q_INVOKABLE void setCategory(const QString& rowId, const QString& category);
    Q_INVOKABLE void setSection(const QString& rowId, const QString& sectionName);
    /// The zone's identifier goes with its name: "" for a fixed name or no zone.
    Q_INVOKABLE void setZone(const QString& rowId, const QString& zoneId, const QString& name);
    Q_INVOKABLE void setCustomNote(const QString& rowId, const QString& text);
    Q_INVOKABLE void duplicate(const QString& rowId);
    /// A new last row with the row's category, description, price, section, unit and note.
    Q_INVOKABLE void duplicateEmpty(const QString& rowId);

    /// The question before a row is deleted.
    Q_INVOKABLE QString deleteQuestion(const QString& rowId) const;
    /// For a row a certificate covers, which stays as it was certified: shows why it cannot be
    /// deleted and gives true, so that no question is asked.
    Q_INVOKABLE bool refuseCertifiedDelete(const QString& rowId) const;
    /// Deletes the row, then offers to put it back; gives whether the store deleted it.
    QCoro::Task<bool> runDeleteRow(QString rowId);
    Q_INVOKABLE QCoro::QmlTask deleteRow(const QString& rowId);
    /// Deletes the selected live rows but the certified measurements, which stay (a message
    /// says so), and leaves the selection mode; gives whether it did.
    QCoro::Task<bool> runBulkDelete();
    Q_INVOKABLE QCoro::QmlTask bulkDelete();
    /// Moves the shown row `from` to `to` (counting the row as still in its place).
    Q_INVOKABLE void moveRow(int from, int to);

    /// Stores a zone of the trimmed name and floor and puts the row in it; a blank name does
    /// nothing. Gives whether the row's zone changed; a failure shows.
    QCoro::Task<bool> runAddZone(QString rowId, QString name, QString floor);
    Q_INVOKABLE QCoro::QmlTask addZone(const QString& rowId, const QString& name,
                                       const QString& floor);

    /// The row as the next edit starts from: as the last edit still on its way left it, else
    /// as the sheet holds it; none for a row the sheet no longer holds.
    std::optional<ComputationRow> currentRow(const QString& rowId) const;
    /// The row as the sheet holds it now, without the edits still on their way; none for a row
    /// the sheet no longer holds.
    std::optional<ComputationRow> heldRow(const QString& rowId) const;
    /// One edit of a row card: the change is made to the row as the next edit starts from and
    /// sent as one update. Nothing happens for a row the sheet no longer holds. `wording` words
    /// a refusal of figures too large (ComputationNotifier::updateRow). When the sheet refuses
    /// the edit, editRefused follows.
    void editRow(const QString& rowId, const std::function<void(ComputationRow&)>& change,
                 ComputationNotifier::RefusalWording wording = {});

    /// The next growth comes from an item dropped at a place of the list: it sorts later and
    /// does not scroll to the end.
    void expectDropAtSlot(bool expecting = true) { m_justDroppedAtSlot = expecting; }

    /// Delays of what follows a growth of the sheet: the grouping's sort (later for a row
    /// dropped at a place) and the scroll to the end.
    struct GrowthDelays {
        std::chrono::milliseconds sort{50};
        std::chrono::milliseconds droppedSort{150};
        std::chrono::milliseconds scroll{200};
    };
    const GrowthDelays& growthDelays() const { return m_growthDelays; }
    /// For the growths that follow; a test sets them to know what comes first.
    void setGrowthDelays(const GrowthDelays& delays) { m_growthDelays = delays; }

signals:
    void sheetChanged();
    void errorChanged();
    void arrangingChanged();
    void searchChanged();
    void autoGroupChanged();
    void selectionModeChanged();
    void selectedTextChanged();
    void headerTintChanged();
    void textsChanged();
    void zonesChanged();
    void contextChanged();
    /// The list scrolls past its end: rows were added.
    void scrollToEndRequested();
    /// The sheet refused an edit of the row (figures too large, a certified row, rows it could
    /// not confirm): it keeps the row as it was, which its card shows again.
    void editRefused(const QString& rowId);

private:
    void followSheet();
    /// What follows a change of the sheet's rows: a sort and a scroll when it grew.
    void onSheetChanged();
    ComputationNotifier& sheet() const;
    AppLocalizations texts() const;
    /// Sends the edited row; later edits start from it until the sheet has stored it.
    void sendUpdate(ComputationRow row, ComputationNotifier::RefusalWording wording = {});
    QCoro::Task<> trackUpdate(ComputationRow row, ComputationNotifier::RefusalWording wording);
    /// Has the sheet sort by section `delay` ms after the change that grew it, as part of it.
    void groupAfterGrowth(std::chrono::milliseconds delay);
    /// A sort after a growth was shown or given up; a scroll asked for meanwhile follows.
    void groupingEnded();
    /// Scrolls to the end now, or once the sorts still running have shown their rows.
    void requestScrollToEnd();
    void showFailure(const QString& message) const;
    /// Logs the sheet's failure once, when it is a new one.
    void logNewFailure();

    AppContainer& m_container;
    SheetRowsModel m_rows;
    QPointer<ComputationNotifier> m_sheet;
    QMetaObject::Connection m_sheetChanges;
    QPointer<QQuickItem> m_context;
    bool m_showSearch = false;
    bool m_selectionMode = false;
    int m_formerRowCount = 0;
    /// Sorts that follow a growth and have not shown their rows yet.
    int m_sortsRunning = 0;
    bool m_scrollPending = false;
    bool m_justDroppedAtSlot = false;
    GrowthDelays m_growthDelays;
    std::optional<QString> m_loggedFailure;
    /// Edits still on their way to the store, by row: the latest row and how many are out.
    QHash<QString, std::pair<ComputationRow, int>> m_pending;
};
