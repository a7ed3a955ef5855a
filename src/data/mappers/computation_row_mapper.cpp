/*
 * Translates a computation row between the entity the program works with and the flat model of its
 * stored columns. Enumerations and the measurement date become text on the way out and are parsed
 * on the way back. Quantity and total travel one way only: the entity works them out, the model
 * just carries the result. A field added to the row has to be named in both functions, or it is
 * lost on a round trip.
 */
#include "data/mappers/computation_row_mapper.h"

#include "core/utils/iso_date_time.h"

// quantity() and total() are called here, so the model holds the figures as they stand at this
// moment; a later change to the entity needs a new mapping. An absent measurement date stays
// absent rather than becoming empty text.
ComputationRowModel ComputationRowMapper::toModel(const ComputationRow& row) {
    return {
        .rowId = row.id,
        .projectId = row.projectId,
        .orderNumber = row.orderNumber,
        .description = row.description,
        .category = toString(row.category),
        .customNote = row.customNote,
        .multiplier = row.multiplier,
        .length = row.length,
        .width = row.width,
        .height = row.height,
        .quantity = row.quantity(),
        .unitPrice = row.unitPrice,
        .total = row.total(),
        .categoryLocked = row.categoryLocked,
        .sectionName = row.sectionName,
        .manualQuantity = row.manualQuantity,
        .rowUnitType = toString(row.unitType),
        .rowZoneId = row.zoneId,
        .rowZoneName = row.zoneName,
        .calcMode = toString(row.calcMode),
        .notes = row.notes,
        .isAccounting = row.isAccounting,
        .measurementDate = row.measurementDate
                               ? std::optional<QString>(toIsoText(*row.measurementDate))
                               : std::nullopt,
        .salId = row.salId,
        .isExtra = row.isExtra,
        .laborPercent = row.laborPercent,
        .materialPercent = row.materialPercent,
        .equipmentPercent = row.equipmentPercent,
        .overheadPercent = row.overheadPercent,
        .rentalType = toString(row.rentalType),
        .isSafety = row.isSafety,
        .priceListItemId = row.priceListItemId,
    };
}

// The model's quantity and total are left out on purpose of the result: the entity derives both,
// so a stored total that differs from its inputs is replaced when the row is next mapped and
// saved.
ComputationRow ComputationRowMapper::toEntity(const ComputationRowModel& model) {
    return {
        .id = model.rowId,
        .projectId = model.projectId,
        .orderNumber = model.orderNumber,
        .description = model.description,
        .category = fromString<CategoryType>(model.category),
        .customNote = model.customNote,
        .multiplier = model.multiplier,
        .length = model.length,
        .width = model.width,
        .height = model.height,
        .unitPrice = model.unitPrice,
        .categoryLocked = model.categoryLocked,
        .sectionName = model.sectionName,
        .manualQuantity = model.manualQuantity,
        .unitType = fromString<UnitType>(model.rowUnitType),
        .zoneId = model.rowZoneId,
        .zoneName = model.rowZoneName,
        .calcMode = fromString<CalcMode>(model.calcMode),
        .notes = model.notes,
        .isAccounting = model.isAccounting,
        .measurementDate =
            model.measurementDate ? parseIsoText(*model.measurementDate) : std::nullopt,
        .salId = model.salId,
        .isExtra = model.isExtra,
        .laborPercent = model.laborPercent,
        .materialPercent = model.materialPercent,
        .equipmentPercent = model.equipmentPercent,
        .overheadPercent = model.overheadPercent,
        .rentalType = fromString<RentalType>(model.rentalType),
        .isSafety = model.isSafety,
        .priceListItemId = model.priceListItemId,
    };
}
