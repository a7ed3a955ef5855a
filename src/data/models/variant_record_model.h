#pragma once

#include "data/database/column_map.h"

#include <QString>
#include <QStringList>

#include <optional>

/// One stored record of table variant_records: the approval time as an ISO-8601 text or none.
struct VariantRecordModel {
    QString id{};
    QString projectId{};
    QString description{};
    double baselineQuantity = 0.0;
    double approvedQuantity = 0.0;
    double unitPrice = 0.0;
    bool isNewPrice = false;
    QString justificationNote{};
    std::optional<QString> justificationDocPath{};
    QString priceReference{};
    std::optional<QString> approvedAt{};
    QString approvedBy{};

    /// The 12 columns, in table order.
    static const QStringList& columns();
    /// NULL texts read as "" (the document path and approval time as none) and NULL numbers as
    /// 0; a record without a text `id` or `project_id`, or with a value of the wrong kind, is
    /// refused (std::invalid_argument).
    static VariantRecordModel fromMap(const ColumnMap& map);
    /// The 12 columns in table order, the flag as 1 or 0, absent values as NULL.
    ColumnMap toMap() const;
};
