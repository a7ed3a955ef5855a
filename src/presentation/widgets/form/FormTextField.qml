pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One field of a form: its label above the editor, the editor with its hint and input filter,
// and the message of the last check below it. `edited` tells each change the user made.
ColumnLayout {
    id: field

    property string label
    property string hint
    property string error
    property alias text: input.text
    property alias input: input
    // The characters the editor lets through; none for a free text.
    property var filter: null
    property bool readOnly: false
    // An icon at the editor's end, and whether a tap on the editor means it.
    property string trailingIcon
    property int inputMethodHints: Qt.ImhNone

    signal edited(string text)
    signal tapped
    signal accepted
    signal moveUp
    signal moveDown

    spacing: 6

    Label {
        visible: field.label.length > 0
        text: field.label
        textFormat: Text.PlainText
        font.pixelSize: AppTheme.fieldLabelSize
        font.weight: Font.DemiBold
        color: AppTheme.current.fieldLabel
    }

    TextField {
        id: input

        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.hint
        readOnly: field.readOnly
        validator: field.filter
        inputMethodHints: field.inputMethodHints
        rightPadding: field.trailingIcon.length > 0 ? 36 : leftPadding
        color: AppTheme.current.strongText
        placeholderTextColor: AppTheme.current.fieldHint
        Material.accent: AppTheme.current.focusedBorder
        onTextEdited: field.edited(input.text)
        onAccepted: field.accepted()
        Keys.onUpPressed: field.moveUp()
        Keys.onDownPressed: field.moveDown()

        AppIcon {
            visible: field.trailingIcon.length > 0
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: field.trailingIcon
            size: 20
            color: AppTheme.current.fieldLabel
        }

        // A field that cannot be typed into answers a tap as a whole.
        MouseArea {
            anchors.fill: parent
            enabled: field.readOnly
            cursorShape: Qt.PointingHandCursor
            onClicked: field.tapped()
        }
    }

    Label {
        objectName: field.objectName + "Error"
        visible: field.error.length > 0
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: field.error
        textFormat: Text.PlainText
        font.pixelSize: 12
        // Read against the surface, the lighter of the two backgrounds a form stands on.
        color: AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
    }
}
