#pragma once

#include "core/enums/category_type.h"
#include "core/enums/unit_type.h"

#include <QString>

#include <optional>

/// One line of an imported bill of quantities, ready to become a row of the sheet.
struct ImportedRow {
    QString description;
    CategoryType category = CategoryType::newConstruction;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> quantity;
    double unitPrice = 0.0;
    UnitType unitType = UnitType::m2;
    QString notes;
    QString sectionName;
    /// How many of the line's number cells (price, quantity, dimensions, total) hold a text
    /// that reads as no number, each taken as 0.
    int unreadNumbers = 0;

    bool operator==(const ImportedRow&) const = default;
};
