#pragma once

#include "core/enums/currency_type.h"
#include "domain/entities/variant_record.h"
#include "presentation/models/keyed_list_model.h"

#include <QtQml/qqml.h>

#include <functional>

/// The variant cards in the order of the state's records, with every text a card shows.
class VariantRecordsModel final : public KeyedListModel<VariantRecord> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The variant screen's controller gives its cards")
public:
    enum Role {
        RecordIdRole = Qt::UserRole + 1,
        DescriptionRole,
        IsNewPriceRole,
        BaselineQuantityTextRole,
        BaselineAmountTextRole,
        ApprovedQuantityTextRole,
        ApprovedAmountTextRole,
        /// "+" before a difference of 0 or more; a negative one carries its own minus.
        DifferenceQuantityTextRole,
        DifferenceAmountTextRole,
        /// "up" (red), "down" (green) or "same" (grey).
        DifferenceToneRole,
        JustificationRole,
        /// The approved quantity as the dialog's field starts with ("12.0").
        ApprovedQuantityInputRole,
    };

    explicit VariantRecordsModel(std::function<CurrencyType()> currency, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    void show(const QList<VariantRecord>& records) { updateItems(records); }
    void refresh() { refreshAll(); }

protected:
    QString keyOf(const VariantRecord& record) const override { return record.id; }
    QVariant itemData(const VariantRecord& record, int role) const override;

private:
    std::function<CurrencyType()> m_currency;
};
