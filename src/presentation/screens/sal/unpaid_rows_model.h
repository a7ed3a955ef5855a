#pragma once

#include "core/enums/currency_type.h"
#include "domain/entities/computation_row.h"
#include "presentation/models/keyed_list_model.h"

#include <QtQml/qqml.h>

#include <functional>

/// The measurements a closing would certify, as the closing dialog lists them: each one's
/// description and amount.
class UnpaidRowsModel final : public KeyedListModel<ComputationRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The certificate screen's controller gives its rows")
public:
    enum Role { DescriptionRole = Qt::UserRole + 1, AmountTextRole };

    explicit UnpaidRowsModel(std::function<CurrencyType()> currency, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    void show(QList<ComputationRow> rows) { updateItems(std::move(rows)); }
    void refresh() { refreshAll(); }

protected:
    QString keyOf(const ComputationRow& row) const override { return row.id; }
    QVariant itemData(const ComputationRow& row, int role) const override;

private:
    std::function<CurrencyType()> m_currency;
};
