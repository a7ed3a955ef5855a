pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A choice of the settings panel: a short text or an icon, highlighted when it is the current
// choice.
AbstractButton {
    id: chip

    property string iconName
    property bool current: false

    implicitWidth: Math.max(36, label.implicitWidth + 18)
    implicitHeight: 30
    hoverEnabled: true

    background: Rectangle {
        radius: height / 2
        color: chip.current ? "white" : chip.hovered ? "#1FFFFFFF" : "#14FFFFFF"
        border.width: 1
        border.color: chip.current ? "white" : "#40FFFFFF"
    }

    contentItem: Item {
        Label {
            id: label

            anchors.centerIn: parent
            visible: chip.iconName.length === 0
            text: chip.text
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.chipLabelSize
            font.weight: Font.DemiBold
            color: chip.current ? "#1565C0" : "white"
        }

        AppIcon {
            anchors.centerIn: parent
            visible: chip.iconName.length > 0
            name: chip.iconName
            size: 16
            color: chip.current ? "#1565C0" : "white"
        }
    }
}
