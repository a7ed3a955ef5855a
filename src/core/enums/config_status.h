#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class ConfigStatus { pending, active, variant, completed, archived };

inline constexpr std::array allConfigStatusValues{ConfigStatus::pending, ConfigStatus::active,
                                                  ConfigStatus::variant, ConfigStatus::completed,
                                                  ConfigStatus::archived};

/// The text under which the value is stored.
QString toString(ConfigStatus value);

template <> ConfigStatus fromString<ConfigStatus>(const QString& text);

/// "ConfigStatus.<value>", for diagnostics only.
QString debugName(ConfigStatus value);
