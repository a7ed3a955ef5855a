/*
 * Turns ClientType values into stored text and back, with one table serving both directions.
 */
#include "core/enums/client_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<ClientType>, 2> clientTypeEntries{{
    {ClientType::physical, "physical", "physical"},
    {ClientType::legal, "legal", "legal"},
}};
} // namespace

QString toString(ClientType value) {
    return storedTextOf(clientTypeEntries, value);
}

QString debugName(ClientType value) {
    return debugNameOf("ClientType", clientTypeEntries, value);
}

// Case is ignored, so "LEGAL" reads as legal; an empty or unknown text gives physical.
template <> ClientType fromString<ClientType>(const QString& text) {
    return findStored(clientTypeEntries, text.toLower()).value_or(ClientType::physical);
}
