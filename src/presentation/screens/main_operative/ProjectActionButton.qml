pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Quillbrook.App

// A compact outlined button of the project's bottom bar: an icon and a label in one colour.
Button {
    id: button

    property string iconName
    property color tint

    flat: true
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 14
    topPadding: 4
    bottomPadding: 4
    // The outline holds the label however many lines it takes.
    topInset: 0
    bottomInset: 0

    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: button.down ? Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.12)
                           : button.hovered ? Qt.rgba(button.tint.r, button.tint.g,
                                                      button.tint.b, 0.06)
                                            : "transparent"
        border.width: 1
        border.color: button.tint
    }

    // The label wraps onto a second line where the bar is too narrow for both buttons.
    contentItem: Item {
        implicitWidth: icon.width + 6 + label.implicitWidth
        implicitHeight: Math.max(icon.height, label.height)

        AppIcon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: 18
            color: button.tint
        }

        Label {
            id: label

            x: icon.width + 6
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: button.tint
        }
    }
}
