/*
 * Moves the figures of a certificate between entity and record as they are, without recomputing
 * any total, withholding or net amount. Dates become ISO text on writing and are parsed on
 * reading, and the certificate number and row count are cast to int on the way back.
 */
#include "data/mappers/sal_mapper.h"

#include "core/utils/iso_date_time.h"

SalModel SalMapper::toModel(const Sal& sal) {
    return {
        .id = sal.id,
        .projectId = sal.projectId,
        .salNumber = sal.salNumber,
        .periodStart = toIsoText(sal.periodStart),
        .periodEnd = toIsoText(sal.periodEnd),
        .closedAt = toIsoText(sal.closedAt),
        .previousAmount = sal.previousAmount,
        .currentAmount = sal.currentAmount,
        .totalAmount = sal.totalAmount,
        .withholdingPercent = sal.withholdingPercent,
        .withholdingAmount = sal.withholdingAmount,
        .netPayable = sal.netPayable,
        .discountPercent = sal.discountPercent,
        .rowCount = sal.rowCount,
        .isSigned = sal.isSigned,
        .notes = sal.notes,
    };
}

Sal SalMapper::toEntity(const SalModel& model, const QDateTime& readTime) {
    // One readTime serves all three dates, so a record in which none of them parses comes back
    // with equal start, end and closing times, that is, with a period of zero length.
    return {
        .id = model.id,
        .projectId = model.projectId,
        .salNumber = static_cast<int>(model.salNumber),
        .periodStart = parseIsoText(model.periodStart).value_or(readTime),
        .periodEnd = parseIsoText(model.periodEnd).value_or(readTime),
        .closedAt = parseIsoText(model.closedAt).value_or(readTime),
        .previousAmount = model.previousAmount,
        .currentAmount = model.currentAmount,
        .totalAmount = model.totalAmount,
        .withholdingPercent = model.withholdingPercent,
        .withholdingAmount = model.withholdingAmount,
        .netPayable = model.netPayable,
        .discountPercent = model.discountPercent,
        .rowCount = static_cast<int>(model.rowCount),
        .isSigned = model.isSigned,
        .notes = model.notes,
    };
}
