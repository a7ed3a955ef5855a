#pragma once

#include "core/enums/calc_mode.h"
#include "core/enums/category_type.h"
#include "core/enums/rental_type.h"
#include "core/enums/unit_type.h"

#include <QDateTime>
#include <QString>

#include <optional>

/// What the sheet's callers give for a row to add; everything else takes the defaults of a new
/// row. Percentages of 0, below 0 or not a number are not applied.
struct NewRowValues {
    CategoryType category = CategoryType::newConstruction;
    QString description{};
    double unitPrice = 0.0;
    bool categoryLocked = false;
    std::optional<QString> customNote = std::nullopt;
    double laborPercent = 0.0;
    double materialPercent = 0.0;
    double equipmentPercent = 0.0;
    double overheadPercent = 0.0;
    std::optional<double> length = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    bool isSafety = false;
    std::optional<QString> priceListItemId = std::nullopt;
    RentalType rentalType = RentalType::none;
    QString sectionName{};
    UnitType unitType = UnitType::m2;
    /// A quantity that holds whatever the dimensions give; none or 0 leaves the dimensions'.
    std::optional<double> manualQuantity = std::nullopt;
    QString notes{};
    double multiplier = 1.0;
    /// How the dimensions make the quantity.
    CalcMode calcMode = CalcMode::volume;
    QString zoneId{};
    QString zoneName{};
    /// A measurement of the measurement book, booked at `measurementDate`.
    bool isAccounting = false;
    std::optional<QDateTime> measurementDate = std::nullopt;
};
