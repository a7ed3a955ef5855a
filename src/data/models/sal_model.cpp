/*
 * Converts a record of sal_records to and from its columns. Reading looks each column up by name,
 * while writing pairs the list from columns() with the values by position. The amounts are carried
 * as stored: nothing here recomputes a total or a net from the others.
 */
#include "data/models/sal_model.h"

#include "data/database/column_values.h"

using namespace ColumnValues;

const QStringList& SalModel::columns() {
    static const QStringList names{
        QStringLiteral("id"),
        QStringLiteral("project_id"),
        QStringLiteral("sal_number"),
        QStringLiteral("period_start"),
        QStringLiteral("period_end"),
        QStringLiteral("closed_at"),
        QStringLiteral("previous_amount"),
        QStringLiteral("current_amount"),
        QStringLiteral("total_amount"),
        QStringLiteral("withholding_percent"),
        QStringLiteral("withholding_amount"),
        QStringLiteral("net_payable"),
        QStringLiteral("discount_percent"),
        QStringLiteral("row_count"),
        QStringLiteral("is_signed"),
        QStringLiteral("notes"),
    };
    return names;
}

SalModel SalModel::fromMap(const ColumnMap& map) {
    // Only the two keys are mandatory. A NULL sal_number or row_count reads as 0 and so cannot be
    // told from a stored 0 afterwards.
    return {
        .id = requiredInteger(map, u"id"),
        .projectId = requiredText(map, u"project_id"),
        .salNumber = integer(map, u"sal_number"),
        .periodStart = text(map, u"period_start"),
        .periodEnd = text(map, u"period_end"),
        .closedAt = text(map, u"closed_at"),
        .previousAmount = real(map, u"previous_amount"),
        .currentAmount = real(map, u"current_amount"),
        .totalAmount = real(map, u"total_amount"),
        .withholdingPercent = real(map, u"withholding_percent"),
        .withholdingAmount = real(map, u"withholding_amount"),
        .netPayable = real(map, u"net_payable"),
        .discountPercent = real(map, u"discount_percent"),
        .rowCount = integer(map, u"row_count"),
        .isSigned = flag(map, u"is_signed"),
        .notes = text(map, u"notes"),
    };
}

ColumnMap SalModel::toMap() const {
    // The values must stand in the order of columns(): is_signed is the 15th name, so
    // asFlag(isSigned) is the 15th value, and a swap of two amounts would go unnoticed by the
    // compiler.
    return ColumnMap(columns(),
                     {id, projectId, salNumber, periodStart, periodEnd, closedAt, previousAmount,
                      currentAmount, totalAmount, withholdingPercent, withholdingAmount, netPayable,
                      discountPercent, rowCount, asFlag(isSigned), notes});
}
