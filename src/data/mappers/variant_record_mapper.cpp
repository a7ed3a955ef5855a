/*
 * Copies a variant line between entity and record with its quantities and price unchanged. The
 * approval time is optional on both sides and is converted only when present, so a line without
 * one never gains a substitute time.
 */
#include "data/mappers/variant_record_mapper.h"

#include "core/utils/iso_date_time.h"

VariantRecordModel VariantRecordMapper::toModel(const VariantRecord& record) {
    // The text is wrapped in std::optional because a bare QString and std::nullopt have no common
    // type for the conditional expression.
    return {
        .id = record.id,
        .projectId = record.projectId,
        .description = record.description,
        .baselineQuantity = record.baselineQuantity,
        .approvedQuantity = record.approvedQuantity,
        .unitPrice = record.unitPrice,
        .isNewPrice = record.isNewPrice,
        .justificationNote = record.justificationNote,
        .justificationDocPath = record.justificationDocPath,
        .priceReference = record.priceReference,
        .approvedAt =
            record.approvedAt ? std::optional(toIsoText(*record.approvedAt)) : std::nullopt,
        .approvedBy = record.approvedBy,
    };
}

VariantRecord VariantRecordMapper::toEntity(const VariantRecordModel& model) {
    // approvedBy is copied whatever becomes of the time, so it can be set while approvedAt is
    // none.
    return {
        .id = model.id,
        .projectId = model.projectId,
        .description = model.description,
        .baselineQuantity = model.baselineQuantity,
        .approvedQuantity = model.approvedQuantity,
        .unitPrice = model.unitPrice,
        .isNewPrice = model.isNewPrice,
        .justificationNote = model.justificationNote,
        .justificationDocPath = model.justificationDocPath,
        .priceReference = model.priceReference,
        .approvedAt = model.approvedAt ? parseIsoText(*model.approvedAt) : std::nullopt,
        .approvedBy = model.approvedBy,
    };
}
