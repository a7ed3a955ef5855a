#pragma once

#include "services/imports/imported_row.h"

#include <QList>
#include <QStringList>

// A row as the readers build it, with the fields most cases set.
inline ImportedRow row(QString description, double unitPrice, std::optional<double> quantity = {},
                       UnitType unit = UnitType::m2) {
    ImportedRow r;
    r.description = std::move(description);
    r.unitPrice = unitPrice;
    r.quantity = quantity;
    r.unitType = unit;
    return r;
}

// Rows as one line of text each, so that a failed comparison shows the whole row that differs.
inline QString rowText(const ImportedRow& row) {
    auto number = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'g', 17) : QStringLiteral("-");
    };
    return QStringLiteral("%1 | %2 | L %3 W %4 H %5 Q %6 | P %7 | %8 | %9 | %10")
        .arg(row.description, toString(row.category), number(row.length), number(row.width),
             number(row.height), number(row.quantity), QString::number(row.unitPrice, 'g', 17),
             toString(row.unitType), row.notes)
        .arg(row.sectionName);
}

inline QStringList rowTexts(const QList<ImportedRow>& rows) {
    QStringList out;
    for (const ImportedRow& row : rows) {
        out << rowText(row);
    }
    return out;
}
