#include "core/enums/unit_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<UnitType>, 7> unitTypeEntries{{
    {UnitType::m2, "m2", "m2"},
    {UnitType::m3, "m3", "m3"},
    {UnitType::ml, "ml", "ml"},
    {UnitType::unit, "unit", "unit"},
    {UnitType::kg, "kg", "kg"},
    {UnitType::forfait, "forfait", "forfait"},
    {UnitType::ensemble, "ensemble", "ensemble"},
}};
} // namespace

QString toString(UnitType value) {
    return storedTextOf(unitTypeEntries, value);
}

QString debugName(UnitType value) {
    return debugNameOf("UnitType", unitTypeEntries, value);
}

template <> UnitType fromString<UnitType>(const QString& text) {
    // Each value in turn matches either by its name against the lower-cased text or by its
    // label against the text as given, so "M2" and "m²" read as m2 but "U" does not read as unit.
    const QString lower = text.toLower();
    for (const auto& entry : unitTypeEntries) {
        if (lower == QLatin1String(entry.stored) || text == label(entry.value)) {
            return entry.value;
        }
    }
    return UnitType::m2;
}

QString label(UnitType value) {
    switch (value) {
    case UnitType::m2:
        return QStringLiteral("m²");
    case UnitType::m3:
        return QStringLiteral("m³");
    case UnitType::ml:
        return QStringLiteral("ml");
    case UnitType::unit:
        return QStringLiteral("u");
    case UnitType::kg:
        return QStringLiteral("kg");
    case UnitType::forfait:
        return QStringLiteral("ff");
    case UnitType::ensemble:
        return QStringLiteral("ens");
    }
    return {};
}
