/*
 * Maps CalcMode to its stored text and back through one table, so the text toString writes is the
 * text fromString finds.
 */
#include "core/enums/calc_mode.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<CalcMode>, 5> calcModeEntries{{
    {CalcMode::area, "area", "area"},
    {CalcMode::volume, "volume", "volume"},
    {CalcMode::perimeter, "perimeter", "perimeter"},
    {CalcMode::circular, "circular", "circular"},
    {CalcMode::count, "count", "count"},
}};
} // namespace

QString toString(CalcMode value) {
    return storedTextOf(calcModeEntries, value);
}

QString debugName(CalcMode value) {
    return debugNameOf("CalcMode", calcModeEntries, value);
}

// Matching is exact, so "Area" is not found and gives volume.
template <> CalcMode fromString<CalcMode>(const QString& text) {
    return findStored(calcModeEntries, text).value_or(CalcMode::volume);
}
