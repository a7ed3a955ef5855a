pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A small glass card of the home screen: its icon over its title, on one centred line.
AbstractButton {
    id: card

    property string iconName
    property string title

    implicitHeight: 92
    hoverEnabled: true
    padding: 12

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: card.down ? "#1FFFFFFF" : card.hovered ? "#14FFFFFF" : "#08FFFFFF"
        border.width: 1
        border.color: "#33FFFFFF"
    }

    contentItem: ColumnLayout {
        spacing: 8

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: card.iconName
            size: 26
            color: "white"
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.Medium
            color: "white"
        }
    }
}
