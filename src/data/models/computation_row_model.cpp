#include "data/models/computation_row_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace {

using Kind = StoredValue::Kind;

// Reads the columns of one record by name, from a column map or straight from a statement,
// with the one set of rules for defaults and wrong kinds.
template <typename Source> class ColumnReader {
public:
    explicit ColumnReader(Source source)
        : m_source(std::move(source)) {}

    std::optional<QString> optionalText(QStringView column) {
        StoredValue value = m_source(column);
        if (absent(value)) {
            return std::nullopt;
        }
        if (value.kind != Kind::text) {
            refuse(column, "a text", value);
        }
        return std::move(value.text);
    }

    QString text(QStringView column, const QString& fallback = {}) {
        return optionalText(column).value_or(fallback);
    }

    QString requiredText(QStringView column) {
        std::optional<QString> value = optionalText(column);
        if (!value) {
            throw std::invalid_argument("column " + column.toString().toStdString() +
                                        " is missing");
        }
        return std::move(*value);
    }

    std::optional<double> optionalReal(QStringView column) {
        const StoredValue value = m_source(column);
        if (absent(value)) {
            return std::nullopt;
        }
        if (value.kind == Kind::integer) {
            return double(value.integer);
        }
        if (value.kind != Kind::real) {
            refuse(column, "a number", value);
        }
        return value.real;
    }

    double real(QStringView column, double fallback) {
        return optionalReal(column).value_or(fallback);
    }

    std::optional<qint64> optionalInteger(QStringView column) {
        const StoredValue value = m_source(column);
        if (absent(value)) {
            return std::nullopt;
        }
        if (value.kind != Kind::integer) {
            refuse(column, "an integer", value);
        }
        return value.integer;
    }

    // Only 1 is true: a damaged 2 must not read as a set flag.
    bool flag(QStringView column) { return optionalInteger(column) == 1; }

private:
    static bool absent(const StoredValue& value) {
        return value.kind == Kind::missing || value.kind == Kind::null;
    }

    [[noreturn]] static void refuse(QStringView column, const char* expected,
                                    const StoredValue& value) {
        throw std::invalid_argument("column " + column.toString().toStdString() + " holds " +
                                    value.describeKind() + " where " + expected + " is read");
    }

    Source m_source;
};

template <typename Source> ComputationRowModel readModel(ColumnReader<Source> r) {
    ComputationRowModel m;
    m.rowId = r.requiredText(u"row_id");
    m.projectId = r.requiredText(u"project_id");
    // A real order number is cut, not rounded, as an integer cast of the stored number.
    const double order = std::trunc(r.real(u"order_number", 0.0));
    m.orderNumber = static_cast<int>(std::clamp(order, double(INT_MIN), double(INT_MAX)));
    m.description = r.text(u"description");
    m.category = r.text(u"category", QStringLiteral("custom_note"));
    m.customNote = r.optionalText(u"custom_note");
    m.multiplier = r.real(u"multiplier", 1.0);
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
    return readModel(ColumnReader([&map](QStringView name) { return storedValue(map, name); }));
}

ComputationRowModel ComputationRowModel::fromRecord(StatementRecord& record) {
    return readModel(ColumnReader([&record](QStringView name) { return record.value(name); }));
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
