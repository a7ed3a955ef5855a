#pragma once

#include "domain/entities/computation_row.h"

#include <QHash>
#include <QList>
#include <QString>

/// The bill of quantities frozen as a variant's baseline: one item per description.
namespace VariantBaseline {

struct Item {
    QString description;
    /// The unit price of the item's first row; later rows never change it.
    double unitPrice = 0.0;
    /// The summed quantities of its rows (each row's manual quantity when above 0, else its
    /// calculated one).
    double quantity = 0.0;

    bool operator==(const Item&) const = default;
};

/// The bill rows grouped by description compared as exact text (case and blanks count), in
/// the order in which each description first occurs. Takes any list that walks
/// `ComputationRow`s, in the sheet's order.
template <typename Rows> QList<Item> items(const Rows& rows) {
    QList<Item> grouped;
    QHash<QString, qsizetype> byDescription;
    for (const ComputationRow& row : rows) {
        auto found = byDescription.constFind(row.description);
        if (found == byDescription.constEnd()) {
            found = byDescription.insert(row.description, grouped.size());
            grouped.append(Item{.description = row.description, .unitPrice = row.unitPrice});
        }
        grouped[*found].quantity += row.quantity();
    }
    return grouped;
}

} // namespace VariantBaseline
