#pragma once

#include "core/enums/category_type.h"
#include "core/enums/unit_type.h"
#include "services/imports/imported_row.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// What every row a reader hands back must satisfy, whatever the input; a breach aborts the
// run so that the fuzzer keeps the input. A row may be of any category (a workbook's own
// category column or prefixes give demolition and custom-note rows back), of any unit, and
// priced below 0; its figures are finite and its measures, when present, above 0.
inline void checkRows(const QList<ImportedRow>& rows) {
    // The six number cells a line is read from: price, quantity, three dimensions, total.
    constexpr int numberCells = 6;
    for (const ImportedRow& row : rows) {
        const bool knownCategory =
            std::find(allCategoryTypeValues.begin(), allCategoryTypeValues.end(), row.category) !=
            allCategoryTypeValues.end();
        const bool knownUnit = std::find(allUnitTypeValues.begin(), allUnitTypeValues.end(),
                                         row.unitType) != allUnitTypeValues.end();
        const bool sound =
            !row.description.isEmpty() && row.description == row.description.trimmed() &&
            knownCategory && knownUnit && std::isfinite(row.unitPrice) &&
            row.notes == row.notes.trimmed() && row.sectionName == row.sectionName.trimmed() &&
            row.unreadNumbers >= 0 && row.unreadNumbers <= numberCells;
        if (!sound) {
            std::abort();
        }
        for (const auto& value : {row.length, row.width, row.height, row.quantity}) {
            if (value && !(*value > 0.0 && std::isfinite(*value))) {
                std::abort();
            }
        }
    }
}
