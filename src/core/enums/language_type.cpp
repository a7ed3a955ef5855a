/*
 * Gives the texts of LanguageType: the stored code from one table and the display label from a
 * switch. The locale is built from the code.
 */
#include "core/enums/language_type.h"

#include "core/enums/enum_table.h"

namespace {
constexpr std::array<EnumEntry<LanguageType>, 3> languageTypeEntries{{
    {LanguageType::fr, "fr", "fr"},
    {LanguageType::en, "en", "en"},
    {LanguageType::it, "it", "it"},
}};
} // namespace

QString toString(LanguageType value) {
    return storedTextOf(languageTypeEntries, value);
}

QString debugName(LanguageType value) {
    return debugNameOf("LanguageType", languageTypeEntries, value);
}

// Only the bare code matches, in any case: "EN" reads as en, but "en_US" gives fr.
template <> LanguageType fromString<LanguageType>(const QString& text) {
    return findStored(languageTypeEntries, text.toLower()).value_or(LanguageType::fr);
}

QString code(LanguageType value) {
    return toString(value);
}

QString label(LanguageType value) {
    switch (value) {
    case LanguageType::fr:
        return QStringLiteral("Français");
    case LanguageType::en:
        return QStringLiteral("English");
    case LanguageType::it:
        return QStringLiteral("Italiano");
    }
    return {};
}

// The stored code doubles as the name QLocale parses, so changing a stored text would change the
// locale too.
QLocale locale(LanguageType value) {
    return QLocale(code(value));
}
