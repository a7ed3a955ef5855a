pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillbrook.App
import QtQuick.Controls.Material

// The question before a project or bin action: cancel, or the action's own button (red for a
// destructive one). Only that button answers yes; cancelling and dismissing change nothing.
Dialog {
    id: dialog

    property string message
    property string confirmText
    property bool destructive: false
    property var onYes: null
    property bool confirmed: false

    // Asks; `yes` runs only after the confirm button.
    function ask(title, message, confirmText, destructive, yes) {
        dialog.title = title
        dialog.message = message
        dialog.confirmText = confirmText
        dialog.destructive = destructive
        dialog.onYes = yes
        dialog.open()
    }

    // The question before archiving a project, the same wherever it is archived from.
    function askArchive(yes) {
        dialog.ask(Tr.archiveConfirmTitle, Tr.archiveConfirmContent, Tr.archiveAction, false, yes)
    }

    objectName: "projectConfirmDialog"
    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 420)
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
        objectName: "projectConfirmMessage"
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.current.strongText
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "projectConfirmNo"
            text: Tr.cancel
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: dialog.close()
        }

        FilledButton {
            objectName: "projectConfirmYes"
            text: dialog.confirmText
            fill: dialog.destructive ? AppTheme.failure : AppTheme.seed
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: {
                dialog.confirmed = true
                dialog.close()
            }
        }
    }

    onAboutToShow: dialog.confirmed = false
    onClosed: {
        const yes = dialog.onYes
        dialog.onYes = null
        if (dialog.confirmed && typeof yes === "function") {
            yes()
        }
    }
}
