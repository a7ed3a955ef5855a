#pragma once

#include "data/database/column_map.h"

#include <QString>
#include <QStringList>

/// One stored record of table sal_records: the dates as ISO-8601 texts, the flag as a bool.
struct SalModel {
    qint64 id = 0;
    QString projectId{};
    qint64 salNumber = 0;
    QString periodStart{};
    QString periodEnd{};
    QString closedAt{};
    double previousAmount = 0.0;
    double currentAmount = 0.0;
    double totalAmount = 0.0;
    double withholdingPercent = 0.0;
    double withholdingAmount = 0.0;
    double netPayable = 0.0;
    double discountPercent = 0.0;
    qint64 rowCount = 0;
    bool isSigned = false;
    QString notes{};

    /// The 16 columns, in table order.
    static const QStringList& columns();
    /// NULL numbers read as 0 and NULL texts as ""; a record without an integer `id` or a text
    /// `project_id`, or with a value of the wrong kind, is refused (std::invalid_argument).
    static SalModel fromMap(const ColumnMap& map);
    /// The 16 columns in table order, the flag as 1 or 0.
    ColumnMap toMap() const;
};
