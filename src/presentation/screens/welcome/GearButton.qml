pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The round settings button of the home screen.
AbstractButton {
    id: button

    // The tip stays away while the panel the button opened covers it.
    property bool tipAllowed: true

    implicitWidth: 42
    implicitHeight: 42
    hoverEnabled: true

    ToolTip.text: Tr.settings
    ToolTip.visible: hovered && tipAllowed
    ToolTip.delay: AppTheme.tooltipDelay
    ToolTip.timeout: AppTheme.tooltipTimeout

    background: Rectangle {
        radius: width / 2
        color: button.down ? "#40FFFFFF" : button.hovered ? "#33FFFFFF" : "#26FFFFFF"
        border.width: 1
        border.color: "#40FFFFFF"
    }

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: "settings"
            size: 22
            color: "white"
        }
    }
}
