pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The round letter of a signed-in account, with a green dot when `signedIn`.
Rectangle {
    id: avatar

    property string letter
    property bool signedIn: false
    property real size: 30

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: "white"

    Label {
        anchors.centerIn: parent
        text: avatar.letter
        textFormat: Text.PlainText
        font.pixelSize: avatar.size * 0.45
        font.weight: Font.Bold
        color: "#1565C0"
    }

    Rectangle {
        visible: avatar.signedIn
        width: avatar.size * 0.3
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: "#22C55E"
        border.width: 1.5
        border.color: "white"
    }
}
