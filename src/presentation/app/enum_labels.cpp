/*
 * Turns the plain numbers that views hold into label texts or translation keys. Each method hands
 * its number, the table of its enumeration's values and a converter to textOf, which runs the
 * converter only on a value found in that table. No state is kept, so calls may come in any order.
 */
#include "presentation/app/enum_labels.h"

#include "core/enums/category_type.h"
#include "core/enums/client_type.h"
#include "core/enums/currency_type.h"
#include "core/enums/item_category.h"
#include "core/enums/unit_type.h"
#include "domain/entities/sheet_sections.h"
#include "services/exports/document_conventions.h"

#include <algorithm>
#include <optional>

namespace {
// The value of the enumeration whose number `value` is, if any.
template <typename E, std::size_t N>
std::optional<E> valueOf(int value, const std::array<E, N>& values) {
    // Numbers are compared instead of casting `value`, so a number outside the table never reaches
    // a converter as an enumeration value.
    const auto found = std::find_if(values.begin(), values.end(),
                                    [value](E each) { return qToUnderlying(each) == value; });
    return found != values.end() ? std::optional<E>(*found) : std::nullopt;
}

template <typename E, std::size_t N, typename Text>
QString textOf(int value, const std::array<E, N>& values, Text text) {
    const std::optional<E> found = valueOf(value, values);
    return found ? text(*found) : QString();
}
} // namespace

QString EnumLabels::unit(int value) {
    return textOf(value, allUnitTypeValues, [](UnitType unit) { return label(unit); });
}

QString EnumLabels::section(int value) {
    // SheetSections::label is asked by the category's text form, so it depends on what toString
    // gives.
    return textOf(value, allItemCategoryValues,
                  [](ItemCategory category) { return SheetSections::label(toString(category)); });
}

QString EnumLabels::currency(int value) {
    return textOf(value, allCurrencyTypeValues,
                  [](CurrencyType currency) { return toString(currency); });
}

QString EnumLabels::categoryKey(int value) {
    return textOf(value, allCategoryTypeValues, &DocumentConventions::categoryLabelKey);
}

QString EnumLabels::clientTypeKey(int value) {
    return textOf(value, allClientTypeValues, [](ClientType type) {
        // A client type added to the table would take the "physicalPerson" key until it gets a
        // case of its own.
        return type == ClientType::legal ? QStringLiteral("legalEntity")
                                         : QStringLiteral("physicalPerson");
    });
}
