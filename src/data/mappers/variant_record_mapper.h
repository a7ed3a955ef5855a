#pragma once

#include "data/models/variant_record_model.h"
#include "domain/entities/variant_record.h"

/// Converts between a variant line and its stored record. An unreadable approval time reads as
/// not approved.
class VariantRecordMapper {
public:
    static VariantRecordModel toModel(const VariantRecord& record);
    static VariantRecord toEntity(const VariantRecordModel& model);
};
