#include "core/enums/currency_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<CurrencyType>, 3> entries{{
    {CurrencyType::eur, "EUR", "eur"},
    {CurrencyType::fcfa, "FCFA", "fcfa"},
    {CurrencyType::usd, "USD", "usd"},
}};
} // namespace

QString toString(CurrencyType value) {
    return storedTextOf(entries, value);
}

QString debugName(CurrencyType value) {
    return debugNameOf("CurrencyType", entries, value);
}

template <> CurrencyType fromString<CurrencyType>(const QString& text) {
    return findStored(entries, text.toUpper()).value_or(CurrencyType::eur);
}
