pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillbrook.App

// The choice of a workbook's sheet: one radio line per sheet, the proposed one marked.
// Choosing a line gives its name; closing the choice otherwise gives "" (the proposed sheet).
Dialog {
    id: picker

    property var names: []
    property string proposed
    property bool answered: false

    signal picked(string name)

    function ask(sheetNames, proposedName) {
        names = sheetNames
        proposed = proposedName
        answered = false
        open()
    }

    function choose(name) {
        answered = true
        close()
        picked(name)
    }

    objectName: "importSheetPicker"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: 300
    title: "Select Sheet"

    // Named as the dialog is: the popup itself is no item that a search of the window meets.
    background: Rectangle {
        objectName: "importSheetPicker"
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    header: DialogTitle {
        text: picker.title
    }

    onClosed: {
        if (!picker.answered) {
            picker.picked("")
        }
    }

    contentItem: Column {
        Repeater {
            model: picker.names

            RadioButton {
                id: line

                required property string modelData

                objectName: "importSheet_" + modelData
                width: parent ? parent.width : 0
                text: modelData
                checked: modelData === picker.proposed
                onClicked: picker.choose(modelData)

                // The names come from the file: shown as they are, never as markup.
                contentItem: Label {
                    leftPadding: line.indicator && !line.mirrored
                                 ? line.indicator.width + line.spacing : 0
                    rightPadding: line.indicator && line.mirrored
                                  ? line.indicator.width + line.spacing : 0
                    text: line.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    font: line.font
                    color: line.enabled ? line.Material.foreground : line.Material.hintTextColor
                }
            }
        }
    }
}
