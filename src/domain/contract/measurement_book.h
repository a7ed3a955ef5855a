#pragma once

#include "domain/contract/item_progress.h"
#include "domain/entities/computation_row.h"

#include <QHash>
#include <QList>

#include <algorithm>

/// The figures of the measurement book. A row booked in it (`isAccounting`) is a measurement;
/// the others form the bill of quantities. Every figure keeps full precision; only its display
/// is rounded. The functions take any list that walks `ComputationRow`s, in the sheet's order.
namespace MeasurementBook {

inline bool isMeasurement(const ComputationRow& row) {
    return row.isAccounting;
}

/// A measurement that no certificate covers yet.
inline bool isUncovered(const ComputationRow& row) {
    return row.isAccounting && !row.salId.has_value();
}

/// A measurement a certificate covers: it stays as it was certified.
inline bool isCertified(const ComputationRow& row) {
    return row.salId.has_value();
}

/// Whether `edited` moves the figures of the certified row `certified`: its description,
/// dimensions, multiplier, calculation mode, manual quantity, unit, unit price or category.
/// Its notes, zone, section and the rest may change; a correction is a new measurement.
bool changesCertifiedFigures(const ComputationRow& certified, const ComputationRow& edited);

/// The sum of the rows' amounts (quantity times unit price), from 0 in list order.
template <typename Rows> double total(const Rows& rows) {
    double sum = 0.0;
    for (const ComputationRow& row : rows) {
        sum += row.total();
    }
    return sum;
}

/// The measurements' total against the bill's in percent, clamped to 0..999; 0 unless the bill
/// is worth more than 0.
double progressPercent(double billTotal, double measuredTotal);

/// An item's percent from its sums (see `ItemProgress::percent`).
double itemPercent(double planned, double executed);

/// One entry per description found among the bill rows and the measurements, ordered by
/// description in UTF-16 code units (no locale: "Wall" before "wall").
template <typename BillRows, typename MeasuredRows>
QList<ItemProgress> itemProgress(const BillRows& bill, const MeasuredRows& measured) {
    QHash<QString, qsizetype> index;
    QList<ItemProgress> items;
    const auto itemOf = [&](const QString& description) -> ItemProgress& {
        auto found = index.constFind(description);
        if (found == index.constEnd()) {
            found = index.insert(description, items.size());
            items.append(ItemProgress{.description = description});
        }
        return items[*found];
    };
    for (const ComputationRow& row : bill) {
        ItemProgress& item = itemOf(row.description);
        item.plannedQuantity += row.quantity();
        item.unitPrice = row.unitPrice;
        item.isExtra = item.isExtra || row.isExtra;
    }
    for (const ComputationRow& row : measured) {
        ItemProgress& item = itemOf(row.description);
        item.executedQuantity += row.quantity();
        item.isExtra = item.isExtra || row.isExtra;
    }
    for (ItemProgress& item : items) {
        item.percent = itemPercent(item.plannedQuantity, item.executedQuantity);
    }
    // QString's operator< compares UTF-16 code units.
    std::sort(items.begin(), items.end(), [](const ItemProgress& a, const ItemProgress& b) {
        return a.description < b.description;
    });
    return items;
}

} // namespace MeasurementBook
