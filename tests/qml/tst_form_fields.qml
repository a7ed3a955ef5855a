import QtQuick
import QtQuick.Controls
import QtTest
import Quillbrook.App
import Quillbrook.ViewTests

// The set-up form's fields as a user meets them: filters drop what they refuse as it is
// typed, the country field offers and picks names from its list, the date field opens its
// picker and gives back the day confirmed there.
Item {
    id: root

    width: 500
    height: 700

    Column {
        width: parent.width
        spacing: 12

        FormTextField {
            id: cityField

            width: parent.width
            label: "City"
            filter: InputFilterValidator {
                kind: InputFilterValidator.Kind.letters
            }
        }

        CountryDropdownField {
            id: countryField

            objectName: "country"
            width: parent.width
            label: "Country"
            value: "Germany"
        }

        DatePickerField {
            id: dateField

            objectName: "projectDate"
            width: parent.width
            label: "Date"
            value: "2024-03-05"
        }

        DatePickerField {
            id: longDateField

            objectName: "longDate"
            width: parent.width
            label: "Date"
            value: "2026-09-30"
        }
    }

    SignalSpy {
        id: chosenSpy

        target: countryField
        signalName: "countryChosen"
    }

    SignalSpy {
        id: pickedSpy

        target: dateField
        signalName: "picked"
    }

    TestCase {
        name: "FormFields"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name) {
                return item
            }
            const children = item.children ?? []
            for (let i = 0; i < children.length; ++i) {
                const found = findNamed(children[i], name)
                if (found) {
                    return found
                }
            }
            if (item.contentItem && item.contentItem !== item) {
                return findNamed(item.contentItem, name)
            }
            return null
        }

        function initTestCase() {
            root.Window.window.requestActivate()
            tryCompare(root.Window.window, "active", true, Ceilings.ms(5000))
        }

        function init() {
            chosenSpy.clear()
            pickedSpy.clear()
        }

        function test_filterDropsRefusedCharacters() {
            cityField.text = ""
            mouseClick(cityField.input)
            tryCompare(cityField.input, "activeFocus", true, Ceilings.ms(5000))
            keyClick("R")
            keyClick("u")
            keyClick("e")
            keyClick(Qt.Key_Space)
            keyClick("1")
            keyClick("2")
            compare(cityField.text, "Rue ")
            compare(cityField.input.cursorPosition, 4)
        }

        function test_countryOptionsAndEnter() {
            countryField.text = ""
            mouseClick(countryField.input)
            keyClick("g")
            keyClick("e")
            keyClick("r")
            const panel = countryField.optionsPanel
            tryCompare(panel, "visible", true, Ceilings.ms(5000))
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            compare(chosenSpy.count, 1)
            compare(chosenSpy.signalArguments[0][0], "Germany")
            compare(countryField.text, "Germany")
            tryCompare(panel, "visible", false, Ceilings.ms(5000))
        }

        function test_enterWithoutAMatchDoesNothing() {
            countryField.text = ""
            mouseClick(countryField.input)
            keyClick("x")
            keyClick("y")
            keyClick(Qt.Key_Return)
            compare(chosenSpy.count, 0)
            compare(countryField.text, "xy")
        }

        function test_datePickerGivesTheConfirmedDay() {
            compare(dateField.text, "05/03/2024")
            mouseClick(dateField.input)
            const dialog = dateField.dialog
            tryCompare(dialog, "opened", true, Ceilings.ms(5000))
            const day = findNamed(dialog.contentItem, "dayCell_12")
            verify(day !== null)
            mouseClick(day)
            mouseClick(findNamed(dialog.footer, "projectDateDialogConfirm"))
            tryCompare(dialog, "visible", false, Ceilings.ms(5000))
            compare(pickedSpy.count, 1)
            compare(pickedSpy.signalArguments[0][0], "2024-03-12")
        }

        // The picker's title gives the whole day, however long its name.
        function test_pickerTitleIsWhole() {
            mouseClick(longDateField.input)
            const dialog = longDateField.dialog
            tryCompare(dialog, "opened", true, Ceilings.ms(5000))
            const title = dialog.header
            verify(title.text.length > 25, title.text)
            verify(!title.truncated, title.text)
            verify(title.contentWidth <= title.width - title.leftPadding - title.rightPadding + 1)
            verify(title.contentHeight <= title.height - title.topPadding - title.bottomPadding + 1)
            mouseClick(findNamed(dialog.footer, "longDateDialogCancel"))
            tryCompare(dialog, "visible", false, Ceilings.ms(5000))
        }

        function test_cancelledPickerChangesNothing() {
            mouseClick(dateField.input)
            const dialog = dateField.dialog
            tryCompare(dialog, "opened", true, Ceilings.ms(5000))
            mouseClick(findNamed(dialog.contentItem, "dayCell_20"))
            mouseClick(findNamed(dialog.footer, "projectDateDialogCancel"))
            tryCompare(dialog, "visible", false, Ceilings.ms(5000))
            compare(pickedSpy.count, 0)
        }
    }
}
