/*
 * Stores and reads RentalType as text by way of one table.
 */
#include "core/enums/rental_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<RentalType>, 3> rentalTypeEntries{{
    {RentalType::none, "none", "none"},
    {RentalType::cold, "cold", "cold"},
    {RentalType::hot, "hot", "hot"},
}};
} // namespace

QString toString(RentalType value) {
    return storedTextOf(rentalTypeEntries, value);
}

QString debugName(RentalType value) {
    return debugNameOf("RentalType", rentalTypeEntries, value);
}

// Any case matches, so "Hot" reads as hot. The result none can mean a stored "none" or an unknown
// text.
template <> RentalType fromString<RentalType>(const QString& text) {
    return findStored(rentalTypeEntries, text.toLower()).value_or(RentalType::none);
}
