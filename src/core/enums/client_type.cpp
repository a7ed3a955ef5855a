#include "core/enums/client_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<ClientType>, 2> entries{{
    {ClientType::physical, "physical", "physical"},
    {ClientType::legal, "legal", "legal"},
}};
} // namespace

QString toString(ClientType value) {
    return storedTextOf(entries, value);
}

QString debugName(ClientType value) {
    return debugNameOf("ClientType", entries, value);
}

template <> ClientType fromString<ClientType>(const QString& text) {
    return findStored(entries, text.toLower()).value_or(ClientType::physical);
}
