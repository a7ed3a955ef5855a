#pragma once

#include "core/enums/item_category.h"
#include "core/enums/rental_type.h"
#include "core/enums/unit_type.h"

#include <QString>

/// A priced item of a catalogue, in the currency the last currency switch chose.
struct PriceListItem {
    QString id;
    QString itemName;
    QString description;
    double unitPrice = 0.0;
    UnitType unitType = UnitType::m2;
    ItemCategory category = ItemCategory::elencoPrezzi;
    QString catalogId;
    double laborPercent = 0.0;
    double materialPercent = 0.0;
    double equipmentPercent = 0.0;
    double overheadPercent = 0.0;
    RentalType rentalType = RentalType::none;
    bool isSafety = false;

    /// The name when there is one, else the description.
    QString displayName() const { return itemName.isEmpty() ? description : itemName; }

    /// The same item at another unit price; the currency switch is what reprices items.
    PriceListItem copyWith(double newUnitPrice) const {
        PriceListItem copy = *this;
        copy.unitPrice = newUnitPrice;
        return copy;
    }

    bool operator==(const PriceListItem&) const = default;
};
