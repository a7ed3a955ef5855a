/*
 * Converts ConfigStatus to and from its stored text by searching one table.
 */
#include "core/enums/config_status.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<ConfigStatus>, 5> configStatusEntries{{
    {ConfigStatus::pending, "pending", "pending"},
    {ConfigStatus::active, "active", "active"},
    {ConfigStatus::variant, "variant", "variant"},
    {ConfigStatus::completed, "completed", "completed"},
    {ConfigStatus::archived, "archived", "archived"},
}};
} // namespace

QString toString(ConfigStatus value) {
    return storedTextOf(configStatusEntries, value);
}

QString debugName(ConfigStatus value) {
    return debugNameOf("ConfigStatus", configStatusEntries, value);
}

// The text is compared as given, without lower-casing, so "Active" falls back to pending just as
// an unknown text does.
template <> ConfigStatus fromString<ConfigStatus>(const QString& text) {
    return findStored(configStatusEntries, text).value_or(ConfigStatus::pending);
}
