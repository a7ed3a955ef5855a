#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

/// The contract-administration modules, in the order of the module panel's tabs.
enum class ModuleType { libretto, sal, variants, quadroEconomico, priceRevision, priceAnalysis };

inline constexpr std::array allModuleTypeValues{
    ModuleType::libretto,        ModuleType::sal,           ModuleType::variants,
    ModuleType::quadroEconomico, ModuleType::priceRevision, ModuleType::priceAnalysis};

/// The value's name ("quadroEconomico"), as the views name a module.
QString toString(ModuleType value);

/// The module of that name; the measurement book for any other text.
template <> ModuleType fromString<ModuleType>(const QString& text);

/// "ModuleType.<value>", for diagnostics only.
QString debugName(ModuleType value);
