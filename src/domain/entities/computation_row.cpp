/*
 * Derives a takeoff row's figures and texts from its stored fields, and makes changed copies of
 * it. The amounts and the two checks start from quantity(), so a change to its rule reaches the
 * total, the three shares and both checks at once. Nothing here modifies the row itself.
 */
#include "domain/entities/computation_row.h"

#include "core/utils/quantity_calculator.h"
#include "domain/entities/figure_bounds.h"

#include <cmath>

namespace {

// Overwrites a plain field only when the change holds a value.
template <typename T> void take(T& field, const std::optional<T>& value) {
    if (value) {
        field = *value;
    }
}

// The same for a field that is itself optional. The overload above cannot take one, as its two
// arguments would deduce different types.
template <typename T> void take(std::optional<T>& field, const std::optional<T>& value) {
    if (value) {
        field = value;
    }
}

} // namespace

double ComputationRow::quantity() const {
    // A manual quantity of zero, below zero or NaN fails this test and falls back to the
    // dimensions.
    if (manualQuantity && *manualQuantity > 0.0) {
        return *manualQuantity;
    }
    return QuantityCalculator::calculate(calcMode, length, width, height, multiplier);
}

double ComputationRow::total() const {
    return quantity() * unitPrice;
}

double ComputationRow::laborValue() const {
    // The percentage is on a 0 to 100 scale: 10 units at 20 with 30 percent labour give 60.
    return quantity() * unitPrice * laborPercent / 100.0;
}

double ComputationRow::materialValue() const {
    return quantity() * unitPrice * materialPercent / 100.0;
}

double ComputationRow::equipmentValue() const {
    return quantity() * unitPrice * equipmentPercent / 100.0;
}

bool ComputationRow::isLinkedToPrice() const {
    // An empty identifier counts as no link, so copyWith can unlink a row by setting an empty
    // text, though it cannot clear the field.
    return priceListItemId && !priceListItemId->isEmpty();
}

bool ComputationRow::hasFiniteNumbers() const {
    const auto finiteOrNone = [](const std::optional<double>& value) {
        return !value || std::isfinite(*value);
    };
    // The manual quantity is tested by itself because quantity() passes over a NaN or a negative
    // infinity, which would then go unseen.
    return std::isfinite(unitPrice) && std::isfinite(multiplier) && finiteOrNone(length) &&
           finiteOrNone(width) && finiteOrNone(height) && finiteOrNone(manualQuantity) &&
           std::isfinite(quantity()) && std::isfinite(total());
}

bool ComputationRow::fitsFigureBounds() const {
    const auto measureOrNone = [](const std::optional<double>& value) {
        return !value || FigureBounds::measureFits(*value);
    };
    // The total needs its own test: a quantity of 1e6 and a price of 1e9 both fit, but their
    // product, 1e15, is over 9e13.
    return FigureBounds::amountFits(unitPrice) && FigureBounds::measureFits(multiplier) &&
           measureOrNone(length) && measureOrNone(width) && measureOrNone(height) &&
           measureOrNone(manualQuantity) && FigureBounds::measureFits(quantity()) &&
           FigureBounds::amountFits(total());
}

QString ComputationRow::categoryPrefix(CategoryType category) {
    // The prefixes are Italian in every interface language: they are the trade's own terms.
    switch (category) {
    case CategoryType::demolition:
        return QStringLiteral("[DEMOLIZIONE] ");
    case CategoryType::newConstruction:
        return QStringLiteral("[NUOVA COSTRUZIONE] ");
    case CategoryType::customNote:
        break;
    }
    return {};
}

QString ComputationRow::fullDescription() const {
    if (category != CategoryType::customNote) {
        return categoryPrefix(category) + description;
    }
    // A missing or empty note adds no brackets, so the description stands alone.
    if (customNote && !customNote->isEmpty()) {
        return u'[' + *customNote + QStringLiteral("] ") + description;
    }
    return description;
}

ComputationRow ComputationRow::copyWith(const ComputationRowChanges& changes) const {
    // Starting from a full copy carries over the fields that the changes cannot name, such as the
    // identifiers and the lock.
    ComputationRow row = *this;
    take(row.orderNumber, changes.orderNumber);
    take(row.description, changes.description);
    take(row.category, changes.category);
    take(row.customNote, changes.customNote);
    take(row.multiplier, changes.multiplier);
    take(row.length, changes.length);
    take(row.width, changes.width);
    take(row.height, changes.height);
    take(row.unitPrice, changes.unitPrice);
    take(row.sectionName, changes.sectionName);
    take(row.manualQuantity, changes.manualQuantity);
    take(row.zoneName, changes.zoneName);
    take(row.calcMode, changes.calcMode);
    take(row.notes, changes.notes);
    take(row.isAccounting, changes.isAccounting);
    take(row.measurementDate, changes.measurementDate);
    take(row.salId, changes.salId);
    take(row.laborPercent, changes.laborPercent);
    take(row.materialPercent, changes.materialPercent);
    take(row.equipmentPercent, changes.equipmentPercent);
    take(row.overheadPercent, changes.overheadPercent);
    take(row.rentalType, changes.rentalType);
    take(row.isSafety, changes.isSafety);
    take(row.priceListItemId, changes.priceListItemId);
    return row;
}
