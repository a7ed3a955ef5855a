#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class CurrencyType { eur, fcfa, usd };

inline constexpr std::array allCurrencyTypeValues{CurrencyType::eur, CurrencyType::fcfa,
                                                  CurrencyType::usd};

/// The text under which the value is stored.
QString toString(CurrencyType value);

template <> CurrencyType fromString<CurrencyType>(const QString& text);

/// "CurrencyType.<value>", for diagnostics only.
QString debugName(CurrencyType value);
