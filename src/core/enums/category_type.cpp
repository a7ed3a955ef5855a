#include "core/enums/category_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<CategoryType>, 3> entries{{
    {CategoryType::demolition, "demolition", "demolition"},
    {CategoryType::newConstruction, "new_construction", "newConstruction"},
    {CategoryType::customNote, "custom_note", "customNote"},
}};
} // namespace

QString toString(CategoryType value) {
    return storedTextOf(entries, value);
}

QString debugName(CategoryType value) {
    return debugNameOf("CategoryType", entries, value);
}

template <> CategoryType fromString<CategoryType>(const QString& text) {
    return findStored(entries, text.toLower()).value_or(CategoryType::customNote);
}
