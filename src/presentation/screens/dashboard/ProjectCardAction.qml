pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A small icon button of a card or a tile, its text as the tooltip.
ToolButton {
    id: action

    property string iconName
    property string tip
    property color tint: AppTheme.current.fieldLabel

    implicitWidth: 34
    implicitHeight: 34
    padding: 0
    Accessible.name: action.tip
    ToolTip.text: action.tip
    ToolTip.visible: action.hovered
    ToolTip.delay: AppTheme.tooltipDelay
    ToolTip.timeout: AppTheme.tooltipTimeout

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            name: action.iconName
            size: 19
            color: action.enabled ? action.tint : Qt.alpha(action.tint, 0.38)
        }
    }
}
