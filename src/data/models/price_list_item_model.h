#pragma once

#include "data/database/column_map.h"
#include "data/database/column_values.h"

#include <QString>

/// The stored columns of a price-list item (table price_list_items), in column order.
struct PriceListItemModel {
    QString itemId;
    QString catalogId;
    QString itemName;
    QString description;
    double unitPrice = 0.0;
    QString unitType;
    QString itemCategory;
    double laborPercent = 0.0;
    double materialPercent = 0.0;
    double equipmentPercent = 0.0;
    double overheadPercent = 0.0;
    QString rentalType;
    bool isSafety = false;

    /// Absent or null columns take the table's defaults; only the identifier is required
    /// (std::runtime_error without it). Only a stored 1 marks a safety cost.
    static PriceListItemModel fromMap(const ColumnMap& map);
};
