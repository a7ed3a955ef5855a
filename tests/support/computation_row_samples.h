/*
 * Builds sample computation rows, either filled in or nearly empty, and turns rows into string
 * lists that a test can compare and print on failure. A test can store a row from one of the
 * builders, read it back and pass both to the field comparison, while the order helper checks the
 * sequence of a whole list. The functions share no state and return by value, so a test may change
 * its row freely.
 */
#pragma once

// Rows for the tests of the row store and its users. Header-only: it needs the domain layer,
// which the support library does not link.

#include "domain/entities/computation_row.h"

#include <QStringList>

namespace RowSamples {

/// A row with every optional field present and no field at its default.
inline ComputationRow fullRow(const QString& id = QStringLiteral("row-full"),
                              const QString& projectId = QStringLiteral("project-a")) {
    // Designated initializers must follow the declaration order of ComputationRow, so reordering
    // its members breaks this list. The date carries 123 milliseconds, so a copy cut to whole
    // seconds compares as different. The four percentages add up to 100 (35.5 + 40 + 14.5 + 10).
    return ComputationRow{
        .id = id,
        .projectId = projectId,
        .orderNumber = 7,
        .description = QStringLiteral("Muratura in blocchi"),
        .category = CategoryType::demolition,
        .customNote = QStringLiteral("Opzione B"),
        .multiplier = 2.5,
        .length = 4.25,
        .width = 0.3,
        .height = 2.7,
        .unitPrice = 118.4,
        .categoryLocked = true,
        .sectionName = QStringLiteral("masonry"),
        .manualQuantity = 12.75,
        .unitType = UnitType::m3,
        .zoneId = QStringLiteral("zone-1"),
        .zoneName = QStringLiteral("Piano terra"),
        .calcMode = CalcMode::perimeter,
        .notes = QStringLiteral("Verificare in cantiere"),
        .isAccounting = true,
        .measurementDate = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)),
        .salId = 42,
        .isExtra = true,
        .laborPercent = 35.5,
        .materialPercent = 40.0,
        .equipmentPercent = 14.5,
        .overheadPercent = 10.0,
        .rentalType = RentalType::cold,
        .isSafety = true,
        .priceListItemId = QStringLiteral("item-99"),
    };
}

/// A row with every optional field absent.
inline ComputationRow bareRow(const QString& id, const QString& projectId, int orderNumber,
                              CategoryType category = CategoryType::newConstruction) {
    // Fields not named here take the defaults ComputationRow gives them. The description follows
    // from the id: "r1" gives "Row r1".
    return ComputationRow{.id = id,
                          .projectId = projectId,
                          .orderNumber = orderNumber,
                          .description = QStringLiteral("Row ") + id,
                          .category = category};
}

/// "id:orderNumber" of each row, in list order; any list of rows.
template <typename Rows> QStringList orderOf(const Rows& rows) {
    // Nothing is sorted, so the result shows the order the list really has: rows "b" with number 2
    // and "a" with number 1 give "b:2", "a:1". An empty list gives an empty result.
    QStringList ids;
    for (const ComputationRow& row : rows) {
        ids.append(row.id + u':' + QString::number(row.orderNumber));
    }
    return ids;
}

/// The names of the fields in which two rows differ; empty when they are the same.
inline QStringList differences(const ComputationRow& a, const ComputationRow& b) {
    QStringList fields;
    // Records a name on a mismatch and carries on, so one call reports all differing fields in the
    // order of the checks below.
    const auto check = [&fields](bool same, const char* name) {
        if (!same) {
            fields.append(QString::fromLatin1(name));
        }
    };
    // The comparisons are exact, with no tolerance for doubles: a width of 0.3 must come back as
    // the same value. The list is kept by hand and matches the fields fullRow sets; a field added
    // to ComputationRow goes unnoticed here until it gets its own check.
    check(a.id == b.id, "id");
    check(a.projectId == b.projectId, "projectId");
    check(a.orderNumber == b.orderNumber, "orderNumber");
    check(a.description == b.description, "description");
    check(a.category == b.category, "category");
    check(a.customNote == b.customNote, "customNote");
    check(a.multiplier == b.multiplier, "multiplier");
    check(a.length == b.length, "length");
    check(a.width == b.width, "width");
    check(a.height == b.height, "height");
    check(a.unitPrice == b.unitPrice, "unitPrice");
    check(a.categoryLocked == b.categoryLocked, "categoryLocked");
    check(a.sectionName == b.sectionName, "sectionName");
    check(a.manualQuantity == b.manualQuantity, "manualQuantity");
    check(a.unitType == b.unitType, "unitType");
    check(a.zoneId == b.zoneId, "zoneId");
    check(a.zoneName == b.zoneName, "zoneName");
    check(a.calcMode == b.calcMode, "calcMode");
    check(a.notes == b.notes, "notes");
    check(a.isAccounting == b.isAccounting, "isAccounting");
    check(a.measurementDate == b.measurementDate, "measurementDate");
    check(a.salId == b.salId, "salId");
    check(a.isExtra == b.isExtra, "isExtra");
    check(a.laborPercent == b.laborPercent, "laborPercent");
    check(a.materialPercent == b.materialPercent, "materialPercent");
    check(a.equipmentPercent == b.equipmentPercent, "equipmentPercent");
    check(a.overheadPercent == b.overheadPercent, "overheadPercent");
    check(a.rentalType == b.rentalType, "rentalType");
    check(a.isSafety == b.isSafety, "isSafety");
    check(a.priceListItemId == b.priceListItemId, "priceListItemId");
    return fields;
}

} // namespace RowSamples
