#pragma once

#include "services/imports/imported_row.h"

#include <QList>
#include <QStringList>

/// What reading a CSV or TSV file gave: the rows in file order, the problems met in the order
/// they arose, and how many data lines were taken and how many were passed over for want of a
/// description.
struct ImportResult {
    QList<ImportedRow> rows;
    QStringList errors;
    int importedCount = 0;
    int skippedCount = 0;

    bool operator==(const ImportResult&) const = default;
};
