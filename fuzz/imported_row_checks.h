#pragma once

#include "services/imports/imported_row.h"

#include <QList>

#include <cmath>
#include <cstdlib>

// What every row a reader hands back must satisfy, whatever the input; a breach aborts the
// run so that the fuzzer keeps the input.
inline void checkRows(const QList<ImportedRow>& rows) {
    for (const ImportedRow& row : rows) {
        const bool sound =
            !row.description.isEmpty() && row.description == row.description.trimmed() &&
            row.category == CategoryType::newConstruction && std::isfinite(row.unitPrice) &&
            row.notes == row.notes.trimmed() && row.sectionName == row.sectionName.trimmed();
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
