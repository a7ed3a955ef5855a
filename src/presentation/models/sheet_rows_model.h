#pragma once

#include "core/enums/currency_type.h"
#include "presentation/models/keyed_list_model.h"
#include "presentation/providers/computation/shared_row_list.h"

#include <QPointer>
#include <QtQml/qqml.h>

class AppContainer;
class ComputationNotifier;

/// The rows of the active project's sheet, one row card each. It follows the sheet's state by
/// row identity: a replaced row is one dataChanged, added and deleted rows are inserts and
/// removals, a sort is a layout change (one dragged row a move), and only another project's
/// sheet resets it. Amounts are written in the active project's currency.
class SheetRowsModel : public KeyedListModel<SharedRowList::RowPointer> {
    Q_OBJECT
    QML_ELEMENT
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
        // The first texts of the card's editors.
        multiplierInputRole, // "" for 1, else "2.0", "0.5"
        lengthInputRole,
        widthInputRole,
        heightInputRole,
        unitPriceInputRole,
        manualQuantityInputRole,
    };

    /// Follows the sheet of the run's container (none before one exists).
    explicit SheetRowsModel(QObject* parent = nullptr);
    explicit SheetRowsModel(AppContainer& container, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    /// Brings the rows shown to `rows`, as each change of the sheet's state does.
    void showRows(const SharedRowList& rows);

protected:
    QString keyOf(const SharedRowList::RowPointer& row) const override { return row->id; }
    QVariant itemData(const SharedRowList::RowPointer& row, int role) const override;

private:
    /// Shows the container's current sheet from scratch and follows its changes only.
    void followSheet();
    void followCurrency();

    AppContainer* m_container = nullptr;
    QPointer<ComputationNotifier> m_sheet;
    /// The rows as last shown, for their version.
    SharedRowList m_shown;
    QMetaObject::Connection m_sheetChanges;
    CurrencyType m_currency = CurrencyType::eur;
};
