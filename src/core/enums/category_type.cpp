/*
 * Keeps one table that toString, debugName and fromString all search, so a new CategoryType value
 * needs an entry here.
 */
#include "core/enums/category_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<CategoryType>, 3> categoryTypeEntries{{
    {CategoryType::demolition, "demolition", "demolition"},
    {CategoryType::newConstruction, "new_construction", "newConstruction"},
    {CategoryType::customNote, "custom_note", "customNote"},
}};
} // namespace

QString toString(CategoryType value) {
    return storedTextOf(categoryTypeEntries, value);
}

QString debugName(CategoryType value) {
    return debugNameOf("CategoryType", categoryTypeEntries, value);
}

// Lower-casing lets "New_Construction" match, but the code name "newConstruction" becomes
// "newconstruction", matches nothing and gives customNote.
template <> CategoryType fromString<CategoryType>(const QString& text) {
    return findStored(categoryTypeEntries, text.toLower()).value_or(CategoryType::customNote);
}
