#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class RentalType { none, cold, hot };

inline constexpr std::array allRentalTypeValues{RentalType::none, RentalType::cold,
                                                RentalType::hot};

/// The text under which the value is stored.
QString toString(RentalType value);

template <> RentalType fromString<RentalType>(const QString& text);

/// "RentalType.<value>", for diagnostics only.
QString debugName(RentalType value);
