#pragma once

#include "domain/entities/computation_row.h"

#include <QDateTime>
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

/// A sheet of `count` rows in which every second row is a dated measurement of the wall on the
/// row before it, as a project's measurement book fills its sheet: half of it the bill, half
/// the measurements, none of them certified yet.
inline QList<ComputationRow> benchMeasuredSheetRows(const QString& projectId, int count) {
    QList<ComputationRow> rows = benchSheetRows(projectId, count);
    const QDateTime booked(QDate(2026, 3, 2), QTime(8, 0));
    for (int i = 1; i < count; i += 2) {
        ComputationRow& measured = rows[i];
        measured.description = rows[i - 1].description;
        measured.length = 3.9;
        measured.isAccounting = true;
        measured.measurementDate = booked.addSecs(60 * i);
    }
    return rows;
}
