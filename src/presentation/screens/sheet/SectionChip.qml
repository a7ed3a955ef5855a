pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The row's trade section: a folder chip with the section's label in its colour, or "Section"
// in grey without one, and a menu of no section and the fifteen trades.
SheetChip {
    id: chip

    property string sectionName
    property string sectionLabel
    property color sectionColor
    // {value, label, color} of each trade.
    property var choices: []

    signal chosen(string name)

    leadingGlyph: "folder"
    quiet: chip.sectionName.length === 0
    text: chip.quiet ? Tr.section : chip.sectionLabel
    tint: chip.quiet ? AppTheme.current.fieldLabel : chip.sectionColor
    onClicked: menu.open()

    AppMenu {
        id: menu

        y: chip.height
        height: Math.min(implicitHeight, 400, menu.windowHeight - 2 * menu.edgeMargin)

        MenuItem {
            objectName: "sectionChoice_none"
            text: "— " + Tr.section
            checkable: true
            checked: chip.sectionName.length === 0
            onTriggered: chip.chosen("")
        }

        Repeater {
            model: chip.choices

            delegate: MenuItem {
                id: entry

                required property var modelData

                objectName: "sectionChoice_" + entry.modelData.value
                text: entry.modelData.label
                checkable: true
                checked: entry.modelData.value === chip.sectionName
                // Room for the trade's colour mark at the end of the entry.
                rightPadding: 36
                onTriggered: chip.chosen(entry.modelData.value)

                Rectangle {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 4
                    height: 16
                    radius: 2
                    color: entry.modelData.color
                }
            }
        }
    }
}
