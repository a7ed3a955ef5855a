#pragma once

#include "data/database/column_map.h"

#include <QString>
#include <QStringList>

#include <optional>

/// One stored record of table computation_rows, minus the deletion mark (`is_deleted`,
/// `deleted_at`), which only the soft delete and the recycle bin write. `quantity` and `total`
/// are the row's computed values when the model was made: they are stored so that a project's
/// amount can be summed in SQL, and never read back into a row.
struct ComputationRowModel {
    QString rowId{};
    QString projectId{};
    int orderNumber = 0;
    QString description{};
    QString category = QStringLiteral("custom_note");
    std::optional<QString> customNote{};
    double multiplier = 1.0;
    std::optional<double> length{};
    std::optional<double> width{};
    std::optional<double> height{};
    double quantity = 0.0;
    double unitPrice = 0.0;
    double total = 0.0;
    bool categoryLocked = false;
    QString sectionName{};
    std::optional<double> manualQuantity{};
    QString rowUnitType = QStringLiteral("m2");
    QString rowZoneId{};
    QString rowZoneName{};
    QString calcMode = QStringLiteral("volume");
    QString notes{};
    bool isAccounting = false;
    std::optional<QString> measurementDate{};
    std::optional<qint64> salId{};
    bool isExtra = false;
    double laborPercent = 0.0;
    double materialPercent = 0.0;
    double equipmentPercent = 0.0;
    double overheadPercent = 0.0;
    QString rentalType = QStringLiteral("none");
    bool isSafety = false;
    std::optional<QString> priceListItemId{};

    /// The 32 columns the model writes, in table order.
    static const QStringList& columns();

    /// Reads a record by column name. Missing or NULL columns take the table's defaults, but a
    /// record without a text `row_id` or `project_id`, or with a value of the wrong kind in any
    /// column, is refused (std::invalid_argument naming the column).
    static ComputationRowModel fromMap(const ColumnMap& map);
    /// As fromMap, read from the current record of a query without building its map.
    static ComputationRowModel fromRecord(StatementRecord& record);
    /// The 32 columns in table order; flags as 1 or 0, absent values as NULL.
    ColumnMap toMap() const;
};
