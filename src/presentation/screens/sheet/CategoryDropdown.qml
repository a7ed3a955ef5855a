pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The row's work category: a chip in the category's colour and a menu of the three categories.
// Choosing one reports it, the current one included. A locked chip is dimmed and takes no input.
SheetChip {
    id: chip

    // The category's stored text; `choices` hold {value, label, color}.
    property string value
    property var choices: []
    property bool locked: false

    readonly property var current: chip.choices.find(choice => choice.value === chip.value) ?? null

    signal chosen(string value)

    dot: true
    text: chip.current ? chip.current.label : ""
    tint: chip.current ? chip.current.color : AppTheme.current.fieldLabel
    opacity: chip.locked ? 0.7 : 1.0
    enabled: !chip.locked
    onClicked: menu.open()

    AppMenu {
        id: menu

        y: chip.height

        Repeater {
            model: chip.choices

            delegate: CardMenuItem {
                id: entry

                required property var modelData

                objectName: "categoryChoice_" + entry.modelData.value
                text: entry.modelData.label
                dotColor: entry.modelData.color
                checkable: true
                checked: entry.modelData.value === chip.value
                onTriggered: chip.chosen(entry.modelData.value)
            }
        }
    }
}
