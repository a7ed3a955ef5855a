pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A large card of the home screen: an icon tile, a title, a one-line subtitle and a chevron.
// The emphasised card is opaque white with a shadow; the others are glass on the gradient.
AbstractButton {
    id: card

    property string iconName
    property string title
    property string subtitle
    property bool emphasised: false

    // As wide as the column makes it: its texts wrap, so their one-line width asks for nothing.
    implicitWidth: 240
    implicitHeight: Math.max(78, implicitContentHeight + topPadding + bottomPadding)
    hoverEnabled: true
    padding: 16

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 2
            visible: card.emphasised
            radius: AppTheme.cardRadius
            color: "#1A000000"
        }

        Rectangle {
            anchors.fill: parent
            radius: AppTheme.cardRadius
            color: card.emphasised ? (card.down ? "#F0F4FF" : "white")
                                   : (card.down ? "#1FFFFFFF" : card.hovered ? "#14FFFFFF"
                                                                             : "#0AFFFFFF")
            border.width: card.emphasised ? 0 : 1
            border.color: "#33FFFFFF"
        }
    }

    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 46
            Layout.preferredHeight: 46
            radius: 12
            color: card.emphasised ? "#1565C0" : "#26FFFFFF"

            AppIcon {
                anchors.centerIn: parent
                name: card.iconName
                size: 24
                color: "white"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: card.emphasised ? "#0D47A1" : "white"
            }

            Label {
                objectName: card.objectName + "Subtitle"
                Layout.fillWidth: true
                text: card.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: card.emphasised ? "#4B5563" : "white"
            }
        }

        AppIcon {
            name: "chevronRight"
            size: 22
            color: card.emphasised ? "#1565C0" : "white"
        }
    }
}
