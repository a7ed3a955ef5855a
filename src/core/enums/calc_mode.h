#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class CalcMode { area, volume, perimeter, circular, count };

inline constexpr std::array allCalcModeValues{CalcMode::area, CalcMode::volume, CalcMode::perimeter,
                                              CalcMode::circular, CalcMode::count};

/// The text under which the value is stored.
QString toString(CalcMode value);

template <> CalcMode fromString<CalcMode>(const QString& text);

/// "CalcMode.<value>", for diagnostics only.
QString debugName(CalcMode value);
