#pragma once

#include "data/models/computation_row_model.h"
#include "domain/entities/computation_row.h"

/// Converts between the sheet's row and its stored record. Neither direction fails: unknown
/// stored texts read as their enumeration's fallback and an unreadable date as none.
class ComputationRowMapper {
public:
    /// The record of the row, carrying the row's quantity and total as they are now.
    static ComputationRowModel toModel(const ComputationRow& row);
    /// The row of the record; its stored quantity and total are not read back.
    static ComputationRow toEntity(const ComputationRowModel& model);
};
