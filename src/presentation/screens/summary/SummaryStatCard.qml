pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A figure tile: the icon in a tinted square above the label and the value, in one colour.
Rectangle {
    id: card

    property string icon
    property string label
    property string value
    property color tint
    // The tint as a text reads on the card, in either theme.
    readonly property color ink: AppTheme.legible(card.tint, card.color)

    implicitHeight: content.implicitHeight + 28
    radius: 12
    color: AppTheme.current.surface
    border.width: 1
    border.color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.15)

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 14
        spacing: 6

        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 10
            color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.1)

            AppIcon {
                anchors.centerIn: parent
                name: card.icon
                size: 22
                color: card.ink
            }
        }

        Label {
            Layout.fillWidth: true
            text: card.label
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: AppTheme.legible("#6B7280", card.color)
        }

        Label {
            Layout.fillWidth: true
            text: card.value
            textFormat: Text.PlainText
            // A long amount on a phone shrinks, and past the smallest size takes a second line,
            // rather than losing its end or running past the card.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: card.ink
        }
    }
}
