pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The row's zone: a pin chip with the zone's name in deep purple, or "Zone" in grey without
// one; its menu offers no zone, the fixed names and the project's zones, and a new zone.
SheetChip {
    id: chip

    required property ComputationTableController controller
    property string rowId
    property string zoneName

    leadingGlyph: "place"
    quiet: chip.zoneName.length === 0
    text: chip.quiet ? Tr.zone : chip.zoneName
    tint: chip.quiet ? AppTheme.current.fieldLabel : "#512DA8"
    onClicked: menu.open()

    AppMenu {
        id: menu

        y: chip.height
        height: Math.min(implicitHeight, 400, menu.windowHeight - 2 * menu.edgeMargin)

        MenuItem {
            objectName: "zoneChoice_none"
            text: "— " + Tr.zone
            checkable: true
            checked: chip.zoneName.length === 0
            onTriggered: chip.controller.setZone(chip.rowId, "", "")
        }

        Repeater {
            model: chip.controller.zoneChoices

            delegate: MenuItem {
                id: entry

                required property var modelData

                text: entry.modelData.name
                checkable: true
                checked: entry.modelData.name === chip.zoneName
                onTriggered: chip.controller.setZone(chip.rowId, entry.modelData.zoneId,
                                                     entry.modelData.name)
            }
        }

        MenuSeparator {}

        CardMenuItem {
            id: newZoneEntry

            objectName: "zoneChoice_new"
            text: Tr.newZone
            glyph: "add"
            ink: AppTheme.legible("#009688", AppTheme.current.surface)
            glyphColor: newZoneEntry.ink
            onTriggered: newZone.open()
        }
    }

    NewZoneDialog {
        id: newZone

        onAccepted: chip.controller.addZone(chip.rowId, newZone.zoneName, newZone.floor)
    }
}
