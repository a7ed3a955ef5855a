pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The title of a block of the summary, under a divider unless it opens the page.
ColumnLayout {
    id: title

    property string text
    property bool divided: true

    Layout.fillWidth: true
    spacing: 12

    Rectangle {
        visible: title.divided
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: AppTheme.current.divider
    }

    Label {
        Layout.fillWidth: true
        text: title.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 16
        font.weight: Font.Bold
        color: AppTheme.current.strongText
    }
}
