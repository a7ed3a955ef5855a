/*
 * Converts ModuleType to and from text with one table, whose stored texts are the value names
 * themselves, capitals included.
 */
#include "core/enums/module_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<ModuleType>, 6> moduleTypeEntries{{
    {ModuleType::libretto, "libretto", "libretto"},
    {ModuleType::sal, "sal", "sal"},
    {ModuleType::variants, "variants", "variants"},
    {ModuleType::quadroEconomico, "quadroEconomico", "quadroEconomico"},
    {ModuleType::priceRevision, "priceRevision", "priceRevision"},
    {ModuleType::priceAnalysis, "priceAnalysis", "priceAnalysis"},
}};
} // namespace

QString toString(ModuleType value) {
    return storedTextOf(moduleTypeEntries, value);
}

QString debugName(ModuleType value) {
    return debugNameOf("ModuleType", moduleTypeEntries, value);
}

// The text must not be lower-cased before the search: "quadroEconomico" would become
// "quadroeconomico", match no entry and read as libretto.
template <> ModuleType fromString<ModuleType>(const QString& text) {
    return findStored(moduleTypeEntries, text).value_or(ModuleType::libretto);
}
