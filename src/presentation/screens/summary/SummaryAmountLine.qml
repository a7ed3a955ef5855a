pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A label on the left and its amount on the right.
RowLayout {
    id: line

    property string label
    property string amount
    property color amountColor: AppTheme.current.strongText
    property bool strong: false

    Layout.fillWidth: true
    spacing: 12

    Label {
        Layout.fillWidth: true
        text: line.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: line.strong ? 16 : 14
        font.weight: line.strong ? Font.Bold : Font.Normal
        color: AppTheme.current.strongText
    }
    Label {
        text: line.amount
        textFormat: Text.PlainText
        font.pixelSize: line.strong ? 16 : 14
        font.weight: line.strong ? Font.Bold : Font.DemiBold
        color: line.amountColor
    }
}
