pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One field of an account form: its label (unless the form lays one out itself), the text
// editor with its hint, an eye button for a secret, and the message of the last submission.
ColumnLayout {
    id: field

    property string label
    property string hint
    property string error
    // A secret's text is hidden until its eye button is pressed.
    property bool secret: false
    property bool obscured: secret
    property alias text: input.text
    property alias input: input
    property int inputMethodHints: Qt.ImhNone

    // The keyboard's action key (Enter) was pressed in the editor.
    signal accepted

    spacing: 6

    Label {
        visible: field.label.length > 0
        text: field.label
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: "#374151"
    }

    TextField {
        id: input

        objectName: field.objectName + "Input"
        Layout.fillWidth: true
        placeholderText: field.hint
        echoMode: field.obscured ? TextInput.Password : TextInput.Normal
        inputMethodHints: field.inputMethodHints
        rightPadding: field.secret ? eye.width + 4 : leftPadding
        color: "#111827"
        placeholderTextColor: "#5B6270"
        Material.accent: "#1565C0"
        onAccepted: field.accepted()

        ToolButton {
            id: eye

            objectName: field.objectName + "Eye"
            visible: field.secret
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.NoFocus
            contentItem: AppIcon {
                name: field.obscured ? "visibilityOff" : "visibility"
                size: 20
                color: "#6B7280"
            }
            onClicked: field.obscured = !field.obscured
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
        color: AppTheme.failure
    }
}
