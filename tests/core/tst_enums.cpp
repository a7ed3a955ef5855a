/*
 * Checks how nine enumerations are read from text, written back and labelled. A table of texts
 * goes through readAs, which picks the enumeration by name and returns the diagnostic name of the
 * value read. Two further tests cover the way back, from value to stored text, along with a few
 * labels and numbers that must not drift. The last one checks the locale made from a language.
 */
#include "core/enums/calc_mode.h"
#include "core/enums/category_type.h"
#include "core/enums/client_type.h"
#include "core/enums/config_status.h"
#include "core/enums/currency_type.h"
#include "core/enums/item_category.h"
#include "core/enums/language_type.h"
#include "core/enums/rental_type.h"
#include "core/enums/unit_type.h"

#include <QtTest>

// Each case reads a text with fromString and compares the diagnostic name of the result, so
// one table covers all nine enumerations.
class TestEnums : public QObject {
    Q_OBJECT

private slots:
    void fromStringFallbacksAndCases_data() {
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Unreadable text gives a fallback value instead of an error, and each enumeration has its
        // own. Case handling differs too: "DEMOLITION" is read as a CategoryType, while "Area" is
        // not a CalcMode and falls back to volume. In UnitType even single texts differ:
        // "ENSEMBLE" is read in upper case, but "U" and "FF" fall back to m2. ItemCategory reads
        // the stored form "wood_joinery", not the enumerator's name "woodJoinery", and takes
        // "Demolition" as structure.
        const QList<std::tuple<const char*, const char*, const char*>> cases{
            {"CalcMode", "area", "CalcMode.area"},
            {"CalcMode", "Area", "CalcMode.volume"},
            {"CalcMode", "", "CalcMode.volume"},
            {"CalcMode", "count", "CalcMode.count"},
            {"ConfigStatus", "Completed", "ConfigStatus.pending"},
            {"ConfigStatus", "draft", "ConfigStatus.pending"},
            {"ConfigStatus", "archived", "ConfigStatus.archived"},
            {"ConfigStatus", "variant", "ConfigStatus.variant"},
            {"CategoryType", "DEMOLITION", "CategoryType.demolition"},
            {"CategoryType", "New_Construction", "CategoryType.newConstruction"},
            {"CategoryType", "", "CategoryType.customNote"},
            {"CategoryType", " demolition", "CategoryType.customNote"},
            {"ItemCategory", "wood_joinery", "ItemCategory.woodJoinery"},
            {"ItemCategory", "WOOD_Joinery", "ItemCategory.woodJoinery"},
            {"ItemCategory", "woodJoinery", "ItemCategory.elencoPrezzi"},
            {"ItemCategory", "Demolition", "ItemCategory.structure"},
            {"ItemCategory", "other", "ItemCategory.elencoPrezzi"},
            {"ItemCategory", "elenco_prezzi", "ItemCategory.elencoPrezzi"},
            {"RentalType", "HOT", "RentalType.hot"},
            {"RentalType", "warm", "RentalType.none"},
            {"ClientType", "Legal", "ClientType.legal"},
            {"ClientType", "company", "ClientType.physical"},
            {"CurrencyType", "usd", "CurrencyType.usd"},
            {"CurrencyType", "fcfa", "CurrencyType.fcfa"},
            {"CurrencyType", "CFA", "CurrencyType.eur"},
            {"LanguageType", "IT", "LanguageType.it"},
            {"LanguageType", "en", "LanguageType.en"},
            {"LanguageType", "de", "LanguageType.fr"},
            {"UnitType", "M2", "UnitType.m2"},
            {"UnitType", "m²", "UnitType.m2"},
            {"UnitType", "m³", "UnitType.m3"},
            {"UnitType", "u", "UnitType.unit"},
            {"UnitType", "U", "UnitType.m2"},
            {"UnitType", "ff", "UnitType.forfait"},
            {"UnitType", "FF", "UnitType.m2"},
            {"UnitType", "ENSEMBLE", "UnitType.ensemble"},
            {"UnitType", "ens", "UnitType.ensemble"},
            {"UnitType", "litre", "UnitType.m2"},
        };
        // The row name shows the call being tested, such as CalcMode(area). The texts are
        // converted as UTF-8 because some hold characters like "m²".
        for (const auto& [enumeration, text, expected] : cases) {
            QTest::addRow("%s(%s)", enumeration, text)
                << QString::fromUtf8(enumeration) << QString::fromUtf8(text)
                << QString::fromUtf8(expected);
        }
    }

    void fromStringFallbacksAndCases() {
        QFETCH(QString, enumeration);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(readAs(enumeration, text), expected);
    }

    // Every value's stored text reads back as that value.
    void storedTextsRoundTrip() {
        // Written once for all the value lists. The loop variable is const, so decay_t strips that
        // to get the plain enumeration type for fromString. A failed QCOMPARE returns from the
        // lambda only, so the lists after it are still checked.
        const auto roundTrips = [](const auto& values) {
            for (const auto value : values) {
                using E = std::decay_t<decltype(value)>;
                // Compares diagnostic names rather than values, so a failure prints which value
                // was read in place of which.
                QCOMPARE(debugName(fromString<E>(toString(value))), debugName(value));
            }
        };
        roundTrips(allCategoryTypeValues);
        roundTrips(allCalcModeValues);
        roundTrips(allUnitTypeValues);
        roundTrips(allItemCategoryValues);
        roundTrips(allRentalTypeValues);
        roundTrips(allClientTypeValues);
        roundTrips(allConfigStatusValues);
        roundTrips(allCurrencyTypeValues);
        roundTrips(allLanguageTypeValues);
    }

    void storedTextsAndLabels() {
        QCOMPARE(toString(CategoryType::newConstruction), u"new_construction");
        QCOMPARE(toString(ItemCategory::metalJoinery), u"metal_joinery");
        // Stored texts do not share one style: the currency is in upper case, while the categories
        // use lower case with underscores.
        QCOMPARE(toString(CurrencyType::fcfa), u"FCFA");
        QCOMPARE(toString(UnitType::forfait), u"forfait");
        QCOMPARE(label(UnitType::m3), u"m³");
        // The label can differ from the stored text. For ensemble it is the short "ens", which the
        // table above shows is also read back as ensemble.
        QCOMPARE(label(UnitType::ensemble), u"ens");
        QCOMPARE(label(LanguageType::fr), u"Français");
        QCOMPARE(code(LanguageType::it), u"it");
        // Pins both the number of categories and the position of elencoPrezzi, so adding a
        // category or moving this one shows up here.
        QCOMPARE(allItemCategoryValues.size(), std::size_t{15});
        QCOMPARE(int(ItemCategory::elencoPrezzi), 14);
    }

    void localeHasLanguageOnly() {
        const QLocale italian = locale(LanguageType::it);
        QCOMPARE(italian.language(), QLocale::Italian);
        // A locale name can carry a territory after the language, as in "it_IT", so only its first
        // two letters are compared.
        QCOMPARE(italian.name().left(2), u"it");
        QCOMPARE(locale(LanguageType::en).language(), QLocale::English);
    }

private:
    // fromString is chosen by its template argument at compile time, so the name in the table has
    // to be mapped to a type by hand. A new enumeration needs a branch here before its rows can
    // pass.
    static QString readAs(const QString& enumeration, const QString& text) {
        if (enumeration == u"CalcMode")
            return debugName(fromString<CalcMode>(text));
        if (enumeration == u"ConfigStatus")
            return debugName(fromString<ConfigStatus>(text));
        if (enumeration == u"CategoryType")
            return debugName(fromString<CategoryType>(text));
        if (enumeration == u"ItemCategory")
            return debugName(fromString<ItemCategory>(text));
        if (enumeration == u"RentalType")
            return debugName(fromString<RentalType>(text));
        if (enumeration == u"ClientType")
            return debugName(fromString<ClientType>(text));
        if (enumeration == u"CurrencyType")
            return debugName(fromString<CurrencyType>(text));
        if (enumeration == u"LanguageType")
            return debugName(fromString<LanguageType>(text));
        if (enumeration == u"UnitType")
            return debugName(fromString<UnitType>(text));
        // An unknown name gives an empty text. No row expects one, so a misspelt enumeration fails
        // instead of passing unnoticed.
        return {};
    }
};

QTEST_GUILESS_MAIN(TestEnums)
#include "tst_enums.moc"
