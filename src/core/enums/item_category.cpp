/*
 * Converts ItemCategory to and from its stored text through one table. Reading tries the stored
 * texts, then one older text, then settles on a general fallback.
 */
#include "core/enums/item_category.h"

#include "core/enums/enum_table.h"

namespace {
// Stored text and code name differ for the two-word values: woodJoinery is stored as
// "wood_joinery". The stated size must match the entries, as a shortfall would leave zero-filled
// ones with null texts.
constexpr std::array<EnumEntry<ItemCategory>, 15> itemCategoryEntries{{
    {ItemCategory::masonry, "masonry", "masonry"},
    {ItemCategory::electrical, "electrical", "electrical"},
    {ItemCategory::plumbing, "plumbing", "plumbing"},
    {ItemCategory::ventilation, "ventilation", "ventilation"},
    {ItemCategory::joinery, "joinery", "joinery"},
    {ItemCategory::woodJoinery, "wood_joinery", "woodJoinery"},
    {ItemCategory::metalJoinery, "metal_joinery", "metalJoinery"},
    {ItemCategory::formwork, "formwork", "formwork"},
    {ItemCategory::rental, "rental", "rental"},
    {ItemCategory::framework, "framework", "framework"},
    {ItemCategory::earthworks, "earthworks", "earthworks"},
    {ItemCategory::structure, "structure", "structure"},
    {ItemCategory::roofing, "roofing", "roofing"},
    {ItemCategory::finishing, "finishing", "finishing"},
    {ItemCategory::elencoPrezzi, "elenco_prezzi", "elencoPrezzi"},
}};
} // namespace

QString toString(ItemCategory value) {
    return storedTextOf(itemCategoryEntries, value);
}

QString debugName(ItemCategory value) {
    return debugNameOf("ItemCategory", itemCategoryEntries, value);
}

template <> ItemCategory fromString<ItemCategory>(const QString& text) {
    const QString lower = text.toLower();
    if (const auto found = findStored(itemCategoryEntries, lower)) {
        return *found;
    }
    // Demolition items of older files carry the work category as their trade.
    if (lower == u"demolition") {
        // Such an item is written back as "structure", since the table has no "demolition" entry.
        return ItemCategory::structure;
    }
    // Reached by empty and unknown texts, and by "woodJoinery", which lower-cases to "woodjoinery"
    // without the underscore.
    return ItemCategory::elencoPrezzi;
}
