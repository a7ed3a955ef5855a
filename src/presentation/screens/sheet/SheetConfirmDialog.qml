pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// A question before a destructive action: "Cancel" and a red confirming button. Only the red
// button confirms; every other way of closing answers no.
Dialog {
    id: dialog

    property string message
    property string confirmText: Tr["delete"]
    property bool confirmed: false

    signal answered(bool yes)

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 48 : 400, 400)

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
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.current.strongText
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "sheetDialogCancel"
            text: Tr.cancel
            flat: true
            onClicked: dialog.close()
        }

        FilledButton {
            objectName: "sheetDialogConfirm"
            text: dialog.confirmText
            fill: AppTheme.failure
            onClicked: {
                dialog.confirmed = true
                dialog.close()
            }
        }
    }

    onAboutToShow: dialog.confirmed = false
    onClosed: dialog.answered(dialog.confirmed)
}
