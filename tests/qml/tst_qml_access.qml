import QtQuick
import QtTest
import Quillbrook.App
import Quillbrook.ViewTests

// What a screen reaches of the C++ side from QML: the record enumerations with their labels,
// and an action that answers later through its `then`.
TestCase {
    id: test

    name: "QmlAccess"

    QmlTaskProbe {
        id: probe
    }

    function test_enumerationValuesAndLabels() {
        compare(UnitType.Value.m2, 0)
        compare(EnumLabels.unit(UnitType.Value.m2), "m²")
        compare(EnumLabels.unit(UnitType.Value.forfait), "ff")
        compare(EnumLabels.section(ItemCategory.Value.masonry), "Maçonnerie")
        compare(EnumLabels.section(ItemCategory.Value.elencoPrezzi), "Elenco Prezzi")
        compare(EnumLabels.currency(CurrencyType.Value.fcfa), "FCFA")
        // The language-dependent labels come through the translations (French at start).
        compare(Tr[EnumLabels.categoryKey(CategoryType.Value.demolition)], "Démolition")
        compare(Tr[EnumLabels.clientTypeKey(ClientType.Value.legal)], "Personne morale")
        compare(CalcMode.Value.volume, 1)
        compare(RentalType.Value.hot, 2)
        compare(ConfigStatus.Value.archived, 4)
        // A number that is no value has no label.
        compare(EnumLabels.unit(99), "")
        compare(EnumLabels.categoryKey(-1), "")
    }

    function test_awaitedActionAnswersThroughThen() {
        let answer = 0
        probe.doubledLater(21).then(value => {
            answer = value
        })
        compare(answer, 0, "the answer comes after the call returned")
        tryVerify(() => answer === 42, Ceilings.ms(5000))
    }
}
