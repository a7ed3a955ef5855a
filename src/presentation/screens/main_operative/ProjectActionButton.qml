pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// A compact outlined button of the project's bottom bar: an icon and a label in one colour.
Button {
    id: button

    property string iconName
    property color tint

    flat: true
    implicitHeight: Math.max(36, implicitContentHeight + 8)
    leftPadding: 12
    rightPadding: 14
    topPadding: 0
    bottomPadding: 0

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
    contentItem: RowLayout {
        spacing: 6

        AppIcon {
            name: button.iconName
            size: 18
            color: button.tint
        }

        Label {
            Layout.fillWidth: true
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: button.tint
        }
    }
}
