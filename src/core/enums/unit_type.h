#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class UnitType { m2, m3, ml, unit, kg, forfait, ensemble };

inline constexpr std::array allUnitTypeValues{UnitType::m2,      UnitType::m3, UnitType::ml,
                                              UnitType::unit,    UnitType::kg, UnitType::forfait,
                                              UnitType::ensemble};

/// The text under which the value is stored.
QString toString(UnitType value);

template <> UnitType fromString<UnitType>(const QString& text);

/// "UnitType.<value>", for diagnostics only.
QString debugName(UnitType value);

/// The label shown after a quantity ("m²", "u", "ff", ...).
QString label(UnitType value);
