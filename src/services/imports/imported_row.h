#pragma once

#include "core/enums/category_type.h"
#include "core/enums/unit_type.h"

#include <QString>

#include <optional>

/// One line of an imported bill of quantities, ready to become a row of the sheet.
struct ImportedRow {
    QString description;
    CategoryType category = CategoryType::newConstruction;
    /// A custom note's note, read from the prefix the application writes before its
    /// description ("[Provisoire] Nettoyage"); none for any other row.
    std::optional<QString> customNote;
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
    /// How many of those cells read two ways ("1,234": 1234 or 1.234) and were read by the
    /// English convention (comma groups, decimal point) and by the French one (dot groups,
    /// decimal comma): the one their column's other cells are written in, else their own.
    int ambiguousEnglish = 0;
    int ambiguousFrench = 0;

    bool operator==(const ImportedRow&) const = default;
};
