pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// The name under which the sheet's rows are kept as a template. Each opening starts empty;
// only the confirming button saves.
Dialog {
    id: dialog

    signal confirmedName(string name)

    objectName: "saveTemplateDialog"
    title: Tr.saveAsTemplate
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

    onAboutToShow: nameField.text = ""
    onOpened: nameField.input.forceActiveFocus()
    onAccepted: dialog.confirmedName(nameField.text)

    // The name above the field: once typed, the field still says what it holds.
    FormTextField {
        id: nameField

        objectName: "templateName"
        width: parent.width
        label: Tr.templateName
        onAccepted: dialog.accept()
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "templateNameCancel"
            text: Tr.cancel
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }

        // Filled in the theme's primary: its label dark where white would not read on the
        // dark theme's light blue.
        FilledButton {
            objectName: "templateNameConfirm"
            text: Tr.confirm
            fill: AppTheme.current.primary
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
