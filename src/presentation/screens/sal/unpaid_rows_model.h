#pragma once

#include "core/enums/currency_type.h"
#include "presentation/models/keyed_list_model.h"
#include "presentation/providers/computation/shared_row_list.h"

#include <QtQml/qqml.h>

#include <functional>

/// The measurements a closing would certify, as the closing dialog lists them: each one's
/// description and amount. It holds the sheet's own rows, so following a long sheet's edit
/// copies no row and compares rows by identity.
class UnpaidRowsModel final : public KeyedListModel<SharedRowList::RowPointer> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The certificate screen's controller gives its rows")
public:
    enum Role { DescriptionRole = Qt::UserRole + 1, AmountTextRole };

    explicit UnpaidRowsModel(std::function<CurrencyType()> currency, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    void show(const SharedRowList& rows) { updateItems(rows.rowPointers()); }
    void refresh() { refreshAll(); }

protected:
    QString keyOf(const SharedRowList::RowPointer& row) const override { return row->id; }
    QVariant itemData(const SharedRowList::RowPointer& row, int role) const override;

private:
    std::function<CurrencyType()> m_currency;
};
