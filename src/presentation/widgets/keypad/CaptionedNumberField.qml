pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// A decimal field with its caption above it, so the caption stays in view once the field
// holds a number, and a red line under it while what it holds is refused. `edited` follows
// each change by the user. The field itself is named after this item with "Input" behind.
ColumnLayout {
    id: box

    property alias caption: caption.text
    property alias suffix: input.suffix
    property alias text: input.text
    property bool refused: false
    property string refusedText
    readonly property alias input: input

    signal edited

    spacing: 3

    Label {
        id: caption

        Layout.fillWidth: true
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 11
        color: AppTheme.current.fieldLabel
    }

    NumericTextField {
        id: input

        objectName: box.objectName + "Input"
        Layout.fillWidth: true
        font.pixelSize: 14
        label: box.caption
        Material.accent: box.refused ? AppTheme.failure : AppTheme.current.primary
        onEdited: box.edited()
    }

    Label {
        objectName: box.objectName + "Refused"
        visible: box.refused && box.refusedText.length > 0
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        text: box.refusedText
        textFormat: Text.PlainText
        font.pixelSize: 11
        // Read against the surface, the lighter of the two backgrounds a field stands on.
        color: AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
    }
}
