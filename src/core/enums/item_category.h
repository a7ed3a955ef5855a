/*
 * Declares the trades of an item, a list of them to loop over, and the conversions between a value
 * and its text.
 */
#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class ItemCategory {
    masonry,
    electrical,
    plumbing,
    ventilation,
    joinery,
    woodJoinery,
    metalJoinery,
    formwork,
    rental,
    framework,
    earthworks,
    structure,
    roofing,
    finishing,
    elencoPrezzi
};

// Kept by hand: a value added to the enum is missing from loops over this array until it is added
// here, and without an entry in the source file's table its toString is empty.
inline constexpr std::array allItemCategoryValues{
    ItemCategory::masonry,      ItemCategory::electrical, ItemCategory::plumbing,
    ItemCategory::ventilation,  ItemCategory::joinery,    ItemCategory::woodJoinery,
    ItemCategory::metalJoinery, ItemCategory::formwork,   ItemCategory::rental,
    ItemCategory::framework,    ItemCategory::earthworks, ItemCategory::structure,
    ItemCategory::roofing,      ItemCategory::finishing,  ItemCategory::elencoPrezzi};

/// The text under which the value is stored.
QString toString(ItemCategory value);

template <> ItemCategory fromString<ItemCategory>(const QString& text);

/// "ItemCategory.<value>", for diagnostics only.
QString debugName(ItemCategory value);
