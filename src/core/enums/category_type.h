#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class CategoryType { demolition, newConstruction, customNote };

inline constexpr std::array allCategoryTypeValues{
    CategoryType::demolition, CategoryType::newConstruction, CategoryType::customNote};

/// The text under which the value is stored.
QString toString(CategoryType value);

template <> CategoryType fromString<CategoryType>(const QString& text);

/// "CategoryType.<value>", for diagnostics only.
QString debugName(CategoryType value);
