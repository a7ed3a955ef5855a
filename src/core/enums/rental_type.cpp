#include "core/enums/rental_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<RentalType>, 3> entries{{
    {RentalType::none, "none", "none"},
    {RentalType::cold, "cold", "cold"},
    {RentalType::hot, "hot", "hot"},
}};
} // namespace

QString toString(RentalType value) {
    return storedTextOf(entries, value);
}

QString debugName(RentalType value) {
    return debugNameOf("RentalType", entries, value);
}

template <> RentalType fromString<RentalType>(const QString& text) {
    return findStored(entries, text.toLower()).value_or(RentalType::none);
}
