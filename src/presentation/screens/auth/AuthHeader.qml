pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The top of the account screens: a rounded tile with the screen's icon, the title and the
// subtitle, white on the gradient.
ColumnLayout {
    id: header

    property string icon
    property int tileSize: 72
    property string title
    property string subtitle

    spacing: 0

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: header.tileSize
        Layout.preferredHeight: header.tileSize
        radius: header.tileSize / 4
        color: "#26FFFFFF"
        border.color: "#40FFFFFF"
        border.width: 1

        AppIcon {
            anchors.centerIn: parent
            name: header.icon
            size: header.tileSize / 2
            color: "white"
        }
    }

    Label {
        objectName: header.objectName.length > 0 ? header.objectName + "Title" : ""
        Layout.fillWidth: true
        Layout.topMargin: 20
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: header.title
        textFormat: Text.PlainText
        font.pixelSize: 26
        font.weight: Font.Bold
        color: "white"
    }

    Label {
        Layout.fillWidth: true
        Layout.topMargin: 6
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: header.subtitle
        textFormat: Text.PlainText
        font.pixelSize: 14
        color: "#D9FFFFFF"
    }
}
