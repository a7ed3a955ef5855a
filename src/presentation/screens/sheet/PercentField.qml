pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A percentage field of the margin dialog: its label above, "%" after it, red while refused.
ColumnLayout {
    id: field

    property string label
    property bool refused: false
    property alias text: input.text

    function forceActiveFocus() {
        input.forceActiveFocus()
    }

    Layout.fillWidth: true
    spacing: 2

    Label {
        text: field.label
        textFormat: Text.PlainText
        font.pixelSize: AppTheme.fieldLabelSize
        color: field.refused ? AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
                             : AppTheme.current.fieldLabel
    }

    RowLayout {
        Layout.fillWidth: true

        TextField {
            id: input

            objectName: field.objectName + "Input"
            Layout.fillWidth: true
            placeholderText: "0.0"
            placeholderTextColor: AppTheme.current.fieldHint
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            Material.accent: field.refused ? AppTheme.failure : AppTheme.current.primary
        }

        Label {
            text: "%"
            textFormat: Text.PlainText
            color: AppTheme.current.fieldLabel
        }
    }
}
