pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A row of the settings panel: an icon tile, a title, an optional subtitle, and at the end the
// given trailing view, or a chevron when the row can be tapped.
AbstractButton {
    id: tile

    property string iconName
    property string title
    property string subtitle
    property bool tappable: false
    // Tappable rows end with a chevron unless they bring a view of their own.
    property bool chevron: tappable && trailingSlot.children.length === 0
    default property alias trailing: trailingSlot.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(56, content.implicitHeight + 16)
    hoverEnabled: tappable
    leftPadding: 16
    rightPadding: 16

    background: Rectangle {
        color: tile.tappable && tile.down ? "#1FFFFFFF" : tile.tappable && tile.hovered
                                                         ? "#14FFFFFF" : "transparent"
    }

    contentItem: RowLayout {
        id: content

        spacing: 12

        Rectangle {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: 8
            color: "#26FFFFFF"

            AppIcon {
                anchors.centerIn: parent
                name: tile.iconName
                size: 18
                color: "white"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            Label {
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.Medium
                color: "white"
            }

            Label {
                Layout.fillWidth: true
                visible: tile.subtitle.length > 0
                text: tile.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: "#F2FFFFFF"
            }
        }

        Item {
            id: trailingSlot

            Layout.preferredWidth: childrenRect.width
            Layout.preferredHeight: childrenRect.height
            visible: children.length > 0
        }

        AppIcon {
            visible: tile.chevron
            name: "chevronRight"
            size: 20
            color: "#F2FFFFFF"
        }
    }
}
