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
        nameField.clear()
        floorField.clear()
        nameField.forceActiveFocus()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        TextField {
            id: nameField

            objectName: "newZoneName"
            Layout.fillWidth: true
            placeholderText: Tr.zone + " — " + Tr.zoneHint
            placeholderTextColor: AppTheme.current.fieldHint
        }

        TextField {
            id: floorField

            objectName: "newZoneFloor"
            Layout.fillWidth: true
            placeholderText: Tr.floor + " — " + Tr.floorHint
            placeholderTextColor: AppTheme.current.fieldHint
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
