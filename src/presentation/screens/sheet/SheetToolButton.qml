pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// An icon button of the sheet's bars: dark blue while it can act, light grey without reaction
// otherwise.
ToolButton {
    id: button

    property string glyph
    property string tip
    property color iconColor: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
    property bool tipDismissed: false

    onClicked: button.tipDismissed = true
    onHoveredChanged: if (!hovered) button.tipDismissed = false

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    contentItem: Item {
        SheetIcon {
            anchors.centerIn: parent
            glyph: button.glyph
            size: 22
            color: button.enabled ? button.iconColor : (AppTheme.current.dark ? "#4B5563" : "#E5E7EB")
        }
    }
    Accessible.name: button.tip
    ToolTip.text: button.tip
    // Hidden from the click until the pointer leaves, so it never lies over the menu or the
    // page the button opened.
    ToolTip.visible: hovered && !button.tipDismissed && button.tip.length > 0
    ToolTip.delay: AppTheme.tooltipDelay
    ToolTip.timeout: AppTheme.tooltipTimeout
}
