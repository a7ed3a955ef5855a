/*
 * Writes and reads CurrencyType through one table.
 */
#include "core/enums/currency_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<CurrencyType>, 3> currencyTypeEntries{{
    {CurrencyType::eur, "EUR", "eur"},
    {CurrencyType::fcfa, "FCFA", "fcfa"},
    {CurrencyType::usd, "USD", "usd"},
}};
} // namespace

QString toString(CurrencyType value) {
    return storedTextOf(currencyTypeEntries, value);
}

QString debugName(CurrencyType value) {
    return debugNameOf("CurrencyType", currencyTypeEntries, value);
}

// The stored texts are upper case, so the input is upper-cased too: "usd" finds "USD".
// Lower-casing it would match nothing and turn every text into eur.
template <> CurrencyType fromString<CurrencyType>(const QString& text) {
    return findStored(currencyTypeEntries, text.toUpper()).value_or(CurrencyType::eur);
}
