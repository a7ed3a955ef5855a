#include "data/models/computation_row_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

[[noreturn]] void refuse(QStringView column, const char* expected, const QVariant& value) {
    throw std::invalid_argument("column " + column.toString().toStdString() + " holds " +
                                value.metaType().name() + " where " + expected + " is read");
}

bool isInteger(const QVariant& value) {
    const int type = value.metaType().id();
    return type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::UInt ||
           type == QMetaType::ULongLong;
}

bool isReal(const QVariant& value) {
    return value.metaType().id() == QMetaType::Double;
}

// The column's value, or none when the record lacks it or holds NULL.
const QVariant* present(const ColumnMap& map, QStringView column) {
    const QVariant* value = map.find(column);
    return (value && !value->isNull()) ? value : nullptr;
}

std::optional<QString> optionalText(const ColumnMap& map, QStringView column) {
    const QVariant* value = present(map, column);
    if (!value) {
        return std::nullopt;
    }
    if (value->metaType().id() != QMetaType::QString) {
        refuse(column, "a text", *value);
    }
    return value->toString();
}

QString text(const ColumnMap& map, QStringView column, const QString& fallback = {}) {
    return optionalText(map, column).value_or(fallback);
}

QString requiredText(const ColumnMap& map, QStringView column) {
    const std::optional<QString> value = optionalText(map, column);
    if (!value) {
        throw std::invalid_argument("column " + column.toString().toStdString() + " is missing");
    }
    return *value;
}

std::optional<double> optionalReal(const ColumnMap& map, QStringView column) {
    const QVariant* value = present(map, column);
    if (!value) {
        return std::nullopt;
    }
    if (!isInteger(*value) && !isReal(*value)) {
        refuse(column, "a number", *value);
    }
    return value->toDouble();
}

double real(const ColumnMap& map, QStringView column, double fallback) {
    return optionalReal(map, column).value_or(fallback);
}

std::optional<qint64> optionalInteger(const ColumnMap& map, QStringView column) {
    const QVariant* value = present(map, column);
    if (!value) {
        return std::nullopt;
    }
    if (!isInteger(*value)) {
        refuse(column, "an integer", *value);
    }
    return value->toLongLong();
}

// Only 1 is true: a damaged 2 must not read as a set flag.
bool flag(const ColumnMap& map, QStringView column) {
    return optionalInteger(map, column) == 1;
}

QVariant orNull(const std::optional<QString>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant asFlag(bool value) {
    return QVariant(qint64(value ? 1 : 0));
}

} // namespace

const QStringList& ComputationRowModel::columns() {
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

ComputationRowModel ComputationRowModel::fromMap(const ColumnMap& map) {
    ComputationRowModel m;
    m.rowId = requiredText(map, u"row_id");
    m.projectId = requiredText(map, u"project_id");
    // A real order number is cut, not rounded, as an integer cast of the stored number.
    const double order = std::trunc(real(map, u"order_number", 0.0));
    m.orderNumber = static_cast<int>(std::clamp(order, double(INT_MIN), double(INT_MAX)));
    m.description = text(map, u"description");
    m.category = text(map, u"category", QStringLiteral("custom_note"));
    m.customNote = optionalText(map, u"custom_note");
    m.multiplier = real(map, u"multiplier", 1.0);
    m.length = optionalReal(map, u"length");
    m.width = optionalReal(map, u"width");
    m.height = optionalReal(map, u"height");
    m.quantity = real(map, u"quantity", 0.0);
    m.unitPrice = real(map, u"unit_price", 0.0);
    m.total = real(map, u"total", 0.0);
    m.categoryLocked = flag(map, u"category_locked");
    m.sectionName = text(map, u"section_name");
    m.manualQuantity = optionalReal(map, u"manual_quantity");
    m.rowUnitType = text(map, u"row_unit_type", QStringLiteral("m2"));
    m.rowZoneId = text(map, u"row_zone_id");
    m.rowZoneName = text(map, u"row_zone_name");
    m.calcMode = text(map, u"calc_mode", QStringLiteral("volume"));
    m.notes = text(map, u"notes");
    m.isAccounting = flag(map, u"is_accounting");
    m.measurementDate = optionalText(map, u"measurement_date");
    m.salId = optionalInteger(map, u"sal_id");
    m.isExtra = flag(map, u"is_extra");
    m.laborPercent = real(map, u"labor_percent", 0.0);
    m.materialPercent = real(map, u"material_percent", 0.0);
    m.equipmentPercent = real(map, u"equipment_percent", 0.0);
    m.overheadPercent = real(map, u"overhead_percent", 0.0);
    m.rentalType = text(map, u"rental_type", QStringLiteral("none"));
    m.isSafety = flag(map, u"is_safety");
    m.priceListItemId = optionalText(map, u"price_list_item_id");
    return m;
}

ColumnMap ComputationRowModel::toMap() const {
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
