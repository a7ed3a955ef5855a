#pragma once

#include "domain/entities/computation_row.h"

#include <QList>
#include <QString>

/// A project's sheet of `count` measured walls, the rows the sheet benchmarks work on.
inline QList<ComputationRow> benchSheetRows(const QString& projectId, int count) {
    QList<ComputationRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.append(ComputationRow{
            .id = projectId + QStringLiteral("-row-%1").arg(i),
            .projectId = projectId,
            .orderNumber = i + 1,
            .description = QStringLiteral("Maçonnerie en parpaings, mur n°%1").arg(i),
            .category = CategoryType::newConstruction,
            .length = 4.2,
            .width = 3.1,
            .height = 2.5,
            .unitPrice = 18.0,
            .sectionName = QStringLiteral("Gros œuvre"),
        });
    }
    return rows;
}
