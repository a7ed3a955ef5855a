#pragma once

#include "core/enums/currency_type.h"
#include "core/l10n/app_localizations.h"
#include "presentation/models/keyed_list_model.h"
#include "presentation/providers/computation/shared_row_list.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QtQml/qqml.h>

class AppContainer;
class ComputationNotifier;

/// The rows of the active project's sheet that the sheet view shows, one row card each: every
/// row, or the rows that answer the search. It follows the sheet's state by row identity: a
/// replaced row is one dataChanged, added and deleted rows are inserts and removals, a sort is
/// a layout change (one dragged row a move), and only another project's sheet resets it. The
/// sheet keeps each row's order number beside the row's value: rows that only took another
/// number (those after an insert) keep their value and read their number roles anew.
/// Amounts are written in the active project's currency.
///
/// While grouping is on, the first shown row of each section name carries the section's header
/// and the last one its subtotal, summed over the shown rows of that name. An edit that keeps a
/// row's section name leaves the sections as they are and corrects the one subtotal it changes,
/// so following one edited row never walks the sheet; any other change counts the sections of
/// the shown rows anew.
class SheetRowsModel : public KeyedListModel<SharedRowList::RowPointer> {
    Q_OBJECT
    QML_ELEMENT
    /// Rows shown: those whose description or full description holds it, ignoring case; every
    /// row while it is empty.
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    /// Section headers and subtotals are shown.
    Q_PROPERTY(bool grouping READ grouping WRITE setGrouping NOTIFY groupingChanged)
    /// Where a dragged price-list item would be inserted, among the sheet's rows; -1 while none
    /// hovers.
    Q_PROPERTY(int dropSlot READ dropSlot WRITE setDropSlot NOTIFY dropSlotChanged)
    /// The drop indicator stands after the last shown row.
    Q_PROPERTY(bool dropAtEnd READ dropAtEnd NOTIFY dropSlotChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// All rows of the sheet, whatever the search shows.
    Q_PROPERTY(int sheetCount READ sheetCount NOTIFY countChanged)
    /// How many live rows are selected; identifiers of rows gone are not counted.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    /// Every shown row is selected (and at least one is shown).
    Q_PROPERTY(bool allShownSelected READ allShownSelected NOTIFY selectionChanged)
public:
    enum Role {
        // The row's own fields.
        rowIdRole = Qt::UserRole + 1,
        orderNumberRole,
        descriptionRole,
        categoryRole, // the stored text ("demolition", ...), as are the unit and the mode
        categoryLockedRole,
        customNoteRole, // "" for none
        multiplierRole,
        lengthRole, // none is undefined, as for the width, height and manual quantity
        widthRole,
        heightRole,
        unitPriceRole,
        sectionNameRole,
        manualQuantityRole,
        unitTypeRole,
        zoneIdRole,
        zoneNameRole,
        calcModeRole,
        notesRole,
        isLinkedToPriceRole,
        quantityRole,
        totalRole,
        // What the card shows of them.
        orderTextRole,      // "#12"
        amountTextRole,     // the total in the project's currency, without its code
        quantityTextRole,   // "12,50 m²"
        multiplierTextRole, // "×2", "×2.5"; "" for 1, 0 and below 0
        hasNegativeMultiplierRole,
        hasNotesRole,
        sectionLabelRole, // "" for no section
        accessibleNameRole,
        certifiedRole,        // a certificate covers the row: its figures are locked
        certificateLabelRole, // "SAL 2"; "" for a row no certificate covers
        certificateTextRole,  // "Certified by SAL 2"; "" likewise
        // The first texts of the card's editors.
        multiplierInputRole, // "" for 1, else "2.0", "0.5"
        lengthInputRole,
        widthInputRole,
        heightInputRole,
        unitPriceInputRole,
        manualQuantityInputRole,
        // Where the row stands among the shown rows.
        sectionHeaderRole,   // the section's header stands before the row
        sectionSubtotalRole, // the section's subtotal follows the row
        subtotalRole,        // the section's subtotal over the shown rows; 0 without one
        subtotalTextRole,    // that subtotal in the project's currency, with its code
        subtotalLabelRole,   // "Subtotal: Maçonnerie"
        dropBeforeRole,      // the drop indicator stands before the row
        // The view's marks.
        selectedRole,
        expandedRole,
    };

    /// Follows the sheet of the run's container (none before one exists).
    explicit SheetRowsModel(QObject* parent = nullptr);
    explicit SheetRowsModel(AppContainer& container, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role) const override;

    /// Brings the rows shown to `rows`, as each change of the sheet's state does.
    void showRows(const SharedRowList& rows);

    const QString& searchQuery() const { return m_query; }
    void setSearchQuery(const QString& query);
    bool grouping() const { return m_grouping; }
    void setGrouping(bool grouping);
    int dropSlot() const { return m_dropSlot; }
    void setDropSlot(int slot);
    bool dropAtEnd() const { return m_dropSlot >= 0 && m_dropSlot == count(); }
    int count() const { return rowCount(); }
    int sheetCount() const { return static_cast<int>(m_sheetRows.size()); }

    /// The sheet's rows, all of them.
    const SharedRowList& sheetRows() const { return m_sheetRows; }
    /// The sheet position of the shown row; -1 outside the shown rows.
    Q_INVOKABLE int sheetIndexOf(int shownRow) const;
    /// The shown row with this identifier; -1 when it is not shown.
    Q_INVOKABLE int shownIndexOf(const QString& rowId) const;
    /// The shown row's identifier; "" outside the shown rows.
    Q_INVOKABLE QString rowIdAt(int shownRow) const;

    /// The sheet's row identifiers in the order a drag of the shown row `from` to `to` gives,
    /// `to` counting the dragged row as still in its place; empty when the row stays where it
    /// is. While a search hides rows, they keep their places in the sheet and the shown rows
    /// take, among the places of the shown rows, the order the drag gave them.
    Q_INVOKABLE QStringList reorderedIds(int from, int to) const;

    /// The shown slot where an item dragged over the list lands: before the shown row under the
    /// pointer while it is in the row's upper half, after it in its lower half; before the
    /// first row above the rows and after the last one below them (`shownRow` -1).
    Q_INVOKABLE int dropSlotAt(int shownRow, double offsetInRow, double rowHeight,
                               bool aboveRows) const;
    /// The sheet position that a shown slot stands for: that of the shown row before which it
    /// stands, or the place after the last shown row; with a search, the row lands where the
    /// indicator shows it.
    Q_INVOKABLE int sheetSlotOf(int shownSlot) const;

    // The marks of the view, kept by row identifier. A mark stays when its row goes away and
    // counts again if the row comes back (an undo).
    Q_INVOKABLE bool isSelected(const QString& rowId) const { return m_selected.contains(rowId); }
    Q_INVOKABLE void setSelected(const QString& rowId, bool selected);
    /// Deselects the shown rows when all of them are selected, else selects every shown row.
    Q_INVOKABLE void toggleSelectShown();
    Q_INVOKABLE void clearSelection();
    int selectedCount() const { return m_selectedLive; }
    bool allShownSelected() const { return m_allShownSelected; }
    /// The selected identifiers of live rows, in sheet order.
    QStringList selectedLiveIds() const;
    Q_INVOKABLE bool isExpanded(const QString& rowId) const { return m_expanded.contains(rowId); }
    Q_INVOKABLE void toggleExpanded(const QString& rowId);

    /// Whether the row answers the query (not empty), as the search shows rows.
    static bool matchesSearch(const ComputationRow& row, const QString& query);

signals:
    void searchQueryChanged();
    void groupingChanged();
    void dropSlotChanged();
    void countChanged();
    void selectionChanged();

protected:
    QString keyOf(const SharedRowList::RowPointer& row) const override { return row->id; }
    QVariant itemData(const SharedRowList::RowPointer& row, int role) const override;

private:
    /// One section of the shown rows: where its header and subtotal stand.
    struct Section {
        QString firstId;
        QString lastId;
        qsizetype firstRow = 0;
        qsizetype lastRow = 0;
        double subtotal = 0.0;
    };
    using Sections = QHash<QString, Section>;

    /// Shows the container's current sheet from scratch and follows its changes only.
    void followSheet();
    void followCurrency();
    void followLanguage();
    void followCertificates();

    bool searching() const { return !m_query.isEmpty(); }
    /// Follows an edit that replaced rows in place; false when it changes what is shown or how
    /// the rows fall into sections, which `showAll` then handles.
    bool showReplacements(const SharedRowList& former, qsizetype head, qsizetype tail);
    /// Shows the sheet's rows that answer the search and counts their sections anew.
    void showAll(qsizetype sameHead = 0, qsizetype sameTail = 0);
    /// The sheet's rows that answer the search, noting where each stands in the sheet.
    QList<SharedRowList::RowPointer> filtered();
    void afterRowsChanged(int formerCount, int formerSheetCount);
    /// Counts the selection again after the selection or the rows changed.
    void refreshSelection();
    static Sections sectionsOf(const QList<SharedRowList::RowPointer>& rows);
    /// Announces the section roles of every row whose header, subtotal or its amount differs
    /// between the two countings.
    void announceSectionChanges(const Sections& former);
    void announceRow(qsizetype row, const QList<int>& roles);
    /// Announces the number roles of every shown row that kept its value and took another
    /// number; `same` are the ends the two sheets share.
    void announceNumberChanges(const SharedRowList& former, SharedRowList::SameEnds same);
    /// The order number of the shown row, which the sheet keeps beside the row's value.
    int numberOfShown(int shownRow) const;
    /// The roles that read the row's order number.
    QVariant numberedData(const ComputationRow& row, int number, int role) const;
    const Section* sectionOf(const ComputationRow& row) const;

    AppContainer* m_container = nullptr;
    QPointer<ComputationNotifier> m_sheet;
    /// The sheet's rows as last seen, for their version.
    SharedRowList m_sheetRows;
    /// The sheet position of each shown row while searching.
    QList<qsizetype> m_sheetIndex;
    Sections m_sections;
    QMetaObject::Connection m_sheetChanges;
    CurrencyType m_currency = CurrencyType::eur;
    AppLocalizations m_texts = AppLocalizations::of(QStringLiteral("fr"));
    QString m_query;
    bool m_grouping = true;
    int m_dropSlot = -1;
    QSet<QString> m_selected;
    QSet<QString> m_expanded;
    int m_selectedLive = 0;
    bool m_allShownSelected = false;
};
