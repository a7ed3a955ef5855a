#pragma once

#include "core/enums/calc_mode.h"
#include "core/enums/category_type.h"
#include "core/enums/rental_type.h"
#include "core/enums/unit_type.h"

#include <QDateTime>
#include <QString>
#include <QTypeInfo>

#include <optional>

struct ComputationRowChanges;

/// One measured line of a project's takeoff sheet.
///
/// The row keeps neither its quantity nor its amount: both follow from its fields on every read,
/// so a dimension edited anywhere can never leave a stale total behind.
struct ComputationRow {
    QString id{};
    QString projectId{};
    int orderNumber = 0;
    QString description{};
    CategoryType category = CategoryType::customNote;
    std::optional<QString> customNote{};
    double multiplier = 1.0;
    std::optional<double> length{}; // the radius in circular mode
    std::optional<double> width{};
    std::optional<double> height{};
    double unitPrice = 0.0;
    bool categoryLocked = false;
    QString sectionName{};
    std::optional<double> manualQuantity{};
    UnitType unitType = UnitType::m2;
    QString zoneId{};
    QString zoneName{};
    CalcMode calcMode = CalcMode::volume;
    QString notes{};
    bool isAccounting = false;
    std::optional<QDateTime> measurementDate{};
    std::optional<qint64> salId{};
    bool isExtra = false;
    double laborPercent = 0.0;
    double materialPercent = 0.0;
    double equipmentPercent = 0.0;
    double overheadPercent = 0.0;
    RentalType rentalType = RentalType::none;
    bool isSafety = false;
    std::optional<QString> priceListItemId{};

    /// The manual quantity when one above 0 was typed, else the one the dimensions give.
    double quantity() const;
    /// Quantity times unit price, not rounded.
    double total() const;
    double laborValue() const;
    double materialValue() const;
    double equipmentValue() const;
    bool isLinkedToPrice() const;
    /// Whether every number the row keeps or gives is finite: its price, dimensions, multiplier
    /// and manual quantity, and the quantity and total that follow from them (two finite
    /// dimensions can still multiply past the largest double).
    bool hasFiniteNumbers() const;
    /// Whether every number the row keeps or gives is within what the sheet admits and its
    /// screens and documents show (FigureBounds): its price and its amount within the amounts'
    /// bound, its dimensions, multiplier, manual quantity and quantity within the measures'.
    bool fitsFigureBounds() const;
    /// The description behind its category's fixed prefix ("[DEMOLIZIONE] Mur").
    QString fullDescription() const;
    /// The fixed prefix fullDescription puts before the description of a demolition or a new
    /// construction ("[DEMOLIZIONE] "); empty for a custom note, whose prefix is its note.
    static QString categoryPrefix(CategoryType category);

    /// A copy with every given value replacing its field. An absent value keeps the field, so
    /// an optional field can be set here but not cleared: build a new row for that.
    ComputationRow copyWith(const ComputationRowChanges& changes) const;

    /// Field for field; a price or dimension that is not a number never equals itself.
    friend bool operator==(const ComputationRow&, const ComputationRow&) = default;
};

// Every field is a Qt value or an optional of one, so a row may be moved in memory as bytes;
// lists of a whole sheet grow without running a move per row.
Q_DECLARE_TYPEINFO(ComputationRow, Q_RELOCATABLE_TYPE);

/// The fields `copyWith` may change, in the row's field order (for designated initialisers).
/// The identity, the lock, the unit, the zone identifier and the extra flag are left out on
/// purpose: they change only by building a new row.
struct ComputationRowChanges {
    std::optional<int> orderNumber = std::nullopt;
    std::optional<QString> description = std::nullopt;
    std::optional<CategoryType> category = std::nullopt;
    std::optional<QString> customNote = std::nullopt;
    std::optional<double> multiplier = std::nullopt;
    std::optional<double> length = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<double> unitPrice = std::nullopt;
    std::optional<QString> sectionName = std::nullopt;
    std::optional<double> manualQuantity = std::nullopt;
    std::optional<QString> zoneName = std::nullopt;
    std::optional<CalcMode> calcMode = std::nullopt;
    std::optional<QString> notes = std::nullopt;
    std::optional<bool> isAccounting = std::nullopt;
    std::optional<QDateTime> measurementDate = std::nullopt;
    std::optional<qint64> salId = std::nullopt;
    std::optional<double> laborPercent = std::nullopt;
    std::optional<double> materialPercent = std::nullopt;
    std::optional<double> equipmentPercent = std::nullopt;
    std::optional<double> overheadPercent = std::nullopt;
    std::optional<RentalType> rentalType = std::nullopt;
    std::optional<bool> isSafety = std::nullopt;
    std::optional<QString> priceListItemId = std::nullopt;
};
