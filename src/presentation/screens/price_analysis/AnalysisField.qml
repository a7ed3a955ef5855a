pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// One coefficient of the price analysis: its label above a decimal field that starts from the
// stored value, and a red line under it while its text is no number and so was not stored.
ColumnLayout {
    id: box

    property alias label: caption.text
    property alias suffix: input.suffix
    property string initialText
    property bool refused: false
    property string refusedText
    readonly property alias input: input

    signal edited

    Layout.fillWidth: true
    spacing: 4

    Label {
        id: caption

        Layout.fillWidth: true
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 12
        color: AppTheme.current.fieldLabel
    }

    NumericTextField {
        id: input

        objectName: box.objectName + "Input"
        Layout.fillWidth: true
        font.pixelSize: 14
        label: box.label
        text: box.initialText
        Material.accent: box.refused ? Material.Red : Material.Blue
        onEdited: box.edited()
    }

    Label {
        objectName: box.objectName + "Refused"
        visible: box.refused
        Layout.fillWidth: true
        text: box.refusedText
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: AppTheme.failure
    }
}
