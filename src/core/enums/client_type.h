#pragma once

#include "core/enums/enum_text.h"

#include <QString>

#include <array>

enum class ClientType { physical, legal };

inline constexpr std::array allClientTypeValues{ClientType::physical, ClientType::legal};

/// The text under which the value is stored.
QString toString(ClientType value);

template <> ClientType fromString<ClientType>(const QString& text);

/// "ClientType.<value>", for diagnostics only.
QString debugName(ClientType value);
