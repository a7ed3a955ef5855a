pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A button of the picker's path bar: its icon and, while the pointer rests on it, its tip. The
// tip goes when the pointer leaves, once the button is clicked (until the pointer leaves and
// comes back) and after its time, so that it never stays over the list whatever became of the
// pointer's leave.
ToolButton {
    id: button

    property string glyph
    property string tip
    property color iconColor
    property bool tipDismissed: false

    hoverEnabled: true
    onClicked: button.tipDismissed = true
    onHoveredChanged: if (!hovered) button.tipDismissed = false

    ToolTip.text: button.tip
    ToolTip.visible: hovered && !button.tipDismissed
    ToolTip.delay: AppTheme.tooltipDelay
    ToolTip.timeout: AppTheme.tooltipTimeout
    Accessible.name: button.tip

    DocumentIcon {
        anchors.centerIn: parent
        glyph: button.glyph
        size: 22
        color: button.iconColor
    }
}
