pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The one scrollable column of the account screens: at most 440 pixels wide with 24-pixel side
// margins, centred in the page while it fits and scrolling when it does not.
Flickable {
    id: layout

    default property alias content: column.data

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 48)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        width: Math.min(layout.width - 48, 440)
        x: (layout.width - width) / 2
        y: Math.max(24, (layout.height - implicitHeight) / 2)
        spacing: 0
    }
}
