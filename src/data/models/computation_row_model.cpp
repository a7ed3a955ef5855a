/*
 * Reads and writes the records of table computation_rows. fromMap and fromRecord each wrap their
 * source in a ColumnReader and share readModel, so a record follows the same rules whether it
 * comes from a map or straight from a query. toMap goes the other way and pairs the names from
 * columns() with a list of values by position. A column therefore appears in readModel, in the
 * name list and in the value list, and these must change together.
 */
#include "data/models/computation_row_model.h"

#include "data/database/column_reader.h"
#include "data/database/column_values.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using ColumnValues::asFlag;
using ColumnValues::orNull;

// The accessor chosen for a column sets the rule for a missing value: requiredText refuses the
// record, text and real put in a default, and the optional ones keep the absence visible as an
// empty std::optional.
template <typename Source> ComputationRowModel readModel(ColumnReader<Source> r) {
    ComputationRowModel m;
    m.rowId = r.requiredText(u"row_id");
    m.projectId = r.requiredText(u"project_id");
    // A real order number is cut, not rounded, as an integer cast of the stored number.
    const double order = std::trunc(r.real(u"order_number", 0.0));
    // Clamping happens while the number is still a double, because casting a double outside the
    // range of int is undefined behaviour. A stored 2.9 gives 2, -2.9 gives -2, and 3000000000
    // gives INT_MAX, 2147483647.
    m.orderNumber = static_cast<int>(std::clamp(order, double(INT_MIN), double(INT_MAX)));
    m.description = r.text(u"description");
    // The fallbacks given in this function repeat the member initializers of the struct, so a
    // record lacking a column reads like a freshly made model. Change both together.
    m.category = r.text(u"category", QStringLiteral("custom_note"));
    m.customNote = r.optionalText(u"custom_note");
    m.multiplier = r.real(u"multiplier", 1.0);
    // Kept optional so that a dimension that was not given stays distinct from one of 0; toMap
    // writes the absence back as NULL.
    m.length = r.optionalReal(u"length");
    m.width = r.optionalReal(u"width");
    m.height = r.optionalReal(u"height");
    m.quantity = r.real(u"quantity", 0.0);
    m.unitPrice = r.real(u"unit_price", 0.0);
    m.total = r.real(u"total", 0.0);
    m.categoryLocked = r.flag(u"category_locked");
    m.sectionName = r.text(u"section_name");
    m.manualQuantity = r.optionalReal(u"manual_quantity");
    m.rowUnitType = r.text(u"row_unit_type", QStringLiteral("m2"));
    m.rowZoneId = r.text(u"row_zone_id");
    m.rowZoneName = r.text(u"row_zone_name");
    m.calcMode = r.text(u"calc_mode", QStringLiteral("volume"));
    m.notes = r.text(u"notes");
    m.isAccounting = r.flag(u"is_accounting");
    m.measurementDate = r.optionalText(u"measurement_date");
    // Without a value this stays none rather than 0, which could be taken for an identifier.
    m.salId = r.optionalInteger(u"sal_id");
    m.isExtra = r.flag(u"is_extra");
    m.laborPercent = r.real(u"labor_percent", 0.0);
    m.materialPercent = r.real(u"material_percent", 0.0);
    m.equipmentPercent = r.real(u"equipment_percent", 0.0);
    m.overheadPercent = r.real(u"overhead_percent", 0.0);
    m.rentalType = r.text(u"rental_type", QStringLiteral("none"));
    m.isSafety = r.flag(u"is_safety");
    m.priceListItemId = r.optionalText(u"price_list_item_id");
    return m;
}

} // namespace

const QStringList& ComputationRowModel::columns() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. The order matters as much as the names, since toMap matches its values to them
    // by position.
    static const QStringList names{
        QStringLiteral("row_id"),
        QStringLiteral("project_id"),
        QStringLiteral("order_number"),
        QStringLiteral("description"),
        QStringLiteral("category"),
        QStringLiteral("custom_note"),
        QStringLiteral("multiplier"),
        QStringLiteral("length"),
        QStringLiteral("width"),
        QStringLiteral("height"),
        QStringLiteral("quantity"),
        QStringLiteral("unit_price"),
        QStringLiteral("total"),
        QStringLiteral("category_locked"),
        QStringLiteral("section_name"),
        QStringLiteral("manual_quantity"),
        QStringLiteral("row_unit_type"),
        QStringLiteral("row_zone_id"),
        QStringLiteral("row_zone_name"),
        QStringLiteral("calc_mode"),
        QStringLiteral("notes"),
        QStringLiteral("is_accounting"),
        QStringLiteral("measurement_date"),
        QStringLiteral("sal_id"),
        QStringLiteral("is_extra"),
        QStringLiteral("labor_percent"),
        QStringLiteral("material_percent"),
        QStringLiteral("equipment_percent"),
        QStringLiteral("overhead_percent"),
        QStringLiteral("rental_type"),
        QStringLiteral("is_safety"),
        QStringLiteral("price_list_item_id"),
    };
    return names;
}

// Differs from fromRecord only in the source behind the reader; a change to the reading rules
// belongs in readModel, where both pick it up.
ComputationRowModel ComputationRowModel::fromMap(const ColumnMap& map) {
    return readModel(readerOf(map));
}

ComputationRowModel ComputationRowModel::fromRecord(StatementRecord& record) {
    return readModel(readerOf(record));
}

ColumnMap ComputationRowModel::toMap() const {
    // The values must stand in the order of columns(): the third value, orderNumber, lands under
    // order_number. Swapping two of the same type, such as width and height, would still compile
    // and store each under the other's name. Quantity and total are written as the model holds
    // them, not recomputed from the other fields.
    return ColumnMap(columns(), QVariantList{
                                    rowId,
                                    projectId,
                                    qint64(orderNumber),
                                    description,
                                    category,
                                    orNull(customNote),
                                    multiplier,
                                    orNull(length),
                                    orNull(width),
                                    orNull(height),
                                    quantity,
                                    unitPrice,
                                    total,
                                    asFlag(categoryLocked),
                                    sectionName,
                                    orNull(manualQuantity),
                                    rowUnitType,
                                    rowZoneId,
                                    rowZoneName,
                                    calcMode,
                                    notes,
                                    asFlag(isAccounting),
                                    orNull(measurementDate),
                                    orNull(salId),
                                    asFlag(isExtra),
                                    laborPercent,
                                    materialPercent,
                                    equipmentPercent,
                                    overheadPercent,
                                    rentalType,
                                    asFlag(isSafety),
                                    orNull(priceListItemId),
                                });
}
