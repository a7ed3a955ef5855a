/*
 * Converts a variant record to and from its columns, by name when reading and by position when
 * writing. The document path and the approval time stay optional in both directions, so a missing
 * one survives a load and a save as NULL.
 */
#include "data/models/variant_record_model.h"

#include "data/database/column_values.h"

using namespace ColumnValues;

const QStringList& VariantRecordModel::columns() {
    static const QStringList names{
        QStringLiteral("id"),
        QStringLiteral("project_id"),
        QStringLiteral("description"),
        QStringLiteral("baseline_quantity"),
        QStringLiteral("approved_quantity"),
        QStringLiteral("unit_price"),
        QStringLiteral("is_new_price"),
        QStringLiteral("justification_note"),
        QStringLiteral("justification_doc_path"),
        QStringLiteral("price_reference"),
        QStringLiteral("approved_at"),
        QStringLiteral("approved_by"),
    };
    return names;
}

VariantRecordModel VariantRecordModel::fromMap(const ColumnMap& map) {
    // approved_by is a plain text, unlike approved_at: with both columns NULL the time is none but
    // the approver is an empty text.
    return {
        .id = requiredText(map, u"id"),
        .projectId = requiredText(map, u"project_id"),
        .description = text(map, u"description"),
        .baselineQuantity = real(map, u"baseline_quantity"),
        .approvedQuantity = real(map, u"approved_quantity"),
        .unitPrice = real(map, u"unit_price"),
        .isNewPrice = flag(map, u"is_new_price"),
        .justificationNote = text(map, u"justification_note"),
        .justificationDocPath = optionalText(map, u"justification_doc_path"),
        .priceReference = text(map, u"price_reference"),
        .approvedAt = optionalText(map, u"approved_at"),
        .approvedBy = text(map, u"approved_by"),
    };
}

ColumnMap VariantRecordModel::toMap() const {
    // Each value must sit at the place of its name in columns(), for example the document path,
    // ninth in both lists.
    return ColumnMap(columns(),
                     {id, projectId, description, baselineQuantity, approvedQuantity, unitPrice,
                      asFlag(isNewPrice), justificationNote, orNull(justificationDocPath),
                      priceReference, orNull(approvedAt), approvedBy});
}
