pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The yes/no question before an action. `answered` carries true for "Confirm", false for
// "Cancel" and undefined when the dialog was dismissed (escape or a tap outside); only true
// counts as a confirmation. Each opening starts unanswered, so a dialog asked again never
// carries the answer of the question before.
Dialog {
    id: dialog

    property string message
    property string cancelLabel: "Cancel"
    property string confirmLabel: "Confirm"
    // The confirming button's name, for a screen whose tests tell its questions apart.
    property string confirmName: "confirmConfirm"
    property var answer: undefined
    // Called once with the answer when the dialog closes.
    property var callback: null
    property bool destroyOnClose: false

    signal answered(var answer)

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    Material.background: AppTheme.current.surface
    Material.elevation: 0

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
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "confirmCancel"
            text: dialog.cancelLabel
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: {
                dialog.answer = false
                dialog.close()
            }
        }

        FilledButton {
            objectName: dialog.confirmName
            text: dialog.confirmLabel
            fill: AppTheme.failure
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: {
                dialog.answer = true
                dialog.close()
            }
        }
    }

    onAboutToShow: dialog.answer = undefined

    onClosed: {
        dialog.answered(dialog.answer)
        if (typeof dialog.callback === "function") {
            dialog.callback(dialog.answer)
        }
        if (dialog.destroyOnClose) {
            // Built from C++ for one question: nothing else refers to it.
            dialog.destroy()
        }
    }
}
