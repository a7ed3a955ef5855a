pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// A new zone of the project: its name and its floor. Each opening starts empty.
Dialog {
    id: dialog

    readonly property string zoneName: nameField.text
    readonly property string floor: floorField.text

    objectName: "newZoneDialog"
    title: Tr.newZone
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 48 : 400, 400)

    background: Rectangle {
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    header: DialogTitle {
        text: dialog.title
    }

    onAboutToShow: {
        nameField.text = ""
        floorField.text = ""
        nameField.input.forceActiveFocus()
    }

    // Each field's name above it, its example inside: a filled field still says what it holds.
    ColumnLayout {
        width: parent.width
        spacing: 12

        FormTextField {
            id: nameField

            objectName: "newZoneName"
            Layout.fillWidth: true
            label: Tr.zone
            hint: Tr.zoneHint
        }

        FormTextField {
            id: floorField

            objectName: "newZoneFloor"
            Layout.fillWidth: true
            label: Tr.floor
            hint: Tr.floorHint
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "newZoneCancel"
            text: Tr.cancel
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }

        // Filled in the theme's primary: its label dark where white would not read on the
        // dark theme's light blue.
        FilledButton {
            objectName: "newZoneConfirm"
            text: Tr.confirm
            fill: AppTheme.current.primary
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
