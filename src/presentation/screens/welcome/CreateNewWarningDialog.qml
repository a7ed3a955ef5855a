pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillbrook.App
import QtQuick.Controls.Material

// Asks before a new project is made while another one is in progress. `answered(true)` only
// for the confirm button; cancelling and dismissing both answer false.
Dialog {
    id: dialog

    property bool confirmed: false

    signal answered(bool yes)

    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    title: Tr.createNewWarningTitle
    Material.background: AppTheme.current.surface

    background: Rectangle {
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    header: Label {
        padding: 24
        bottomPadding: 0
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: AppTheme.dialogTitleSize
        font.weight: Font.DemiBold
        color: AppTheme.current.strongText
    }

    contentItem: Label {
        text: Tr.createNewWarningContent
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.current.strongText
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "createNewCancel"
            text: Tr.cancel
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: dialog.close()
        }

        // Filled with the theme's primary, whose label FilledButton keeps legible: the style's
        // highlighted button draws white on the dark theme's light blue.
        FilledButton {
            objectName: "createNewConfirm"
            text: Tr.confirm
            fill: AppTheme.current.primary
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: {
                dialog.confirmed = true
                dialog.close()
            }
        }
    }

    onAboutToShow: dialog.confirmed = false
    onClosed: dialog.answered(dialog.confirmed)
}
