#pragma once

#include "core/enums/currency_type.h"
#include "core/enums/item_category.h"
#include "domain/entities/price_list_item.h"
#include "presentation/models/keyed_list_model.h"

#include <QList>
#include <QtQml/qqml.h>

#include <optional>

/// The price-list items the picker lists: those of the selected category (every category when
/// none is selected) whose lower-cased name or description holds the lower-cased search text,
/// as typed (not trimmed), in the price list's order.
class PriceListItemsModel : public KeyedListModel<PriceListItem> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the picker's controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        itemIdRole = Qt::UserRole + 1,
        nameRole,            // the name, else the description
        descriptionLineRole, // "" when empty or the same as the name
        priceTextRole,       // in the project's currency, without its code
        unitTextRole,        // "/ m²"
        dotColorRole,
    };

    explicit PriceListItemsModel(QObject* parent = nullptr)
        : KeyedListModel<PriceListItem>(parent) {}

    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }

    /// Lists the items that pass the filter.
    void show(const QList<PriceListItem>& items, std::optional<ItemCategory> category,
              const QString& search, CurrencyType currency);

    static bool passes(const PriceListItem& item, std::optional<ItemCategory> category,
                       const QString& lowerSearch);

signals:
    void countChanged();

protected:
    QString keyOf(const PriceListItem& item) const override { return item.id; }
    QVariant itemData(const PriceListItem& item, int role) const override;

private:
    CurrencyType m_currency = CurrencyType::eur;
};
