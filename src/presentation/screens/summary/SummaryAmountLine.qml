pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A label on the left and its amount on the right, or the amount under its label where the
// two would not fit side by side; the label is never cut.
GridLayout {
    id: line

    property string label
    property string amount
    property color amountColor: AppTheme.current.strongText
    property bool strong: false

    Layout.fillWidth: true
    columns: name.implicitWidth + figure.implicitWidth + columnSpacing <= width ? 2 : 1
    columnSpacing: 12
    rowSpacing: 2

    Label {
        id: name

        Layout.fillWidth: true
        text: line.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: line.strong ? 16 : 14
        font.weight: line.strong ? Font.Bold : Font.Normal
        color: AppTheme.current.strongText
    }
    Label {
        id: figure

        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
        text: line.amount
        textFormat: Text.PlainText
        font.pixelSize: line.strong ? 16 : 14
        font.weight: line.strong ? Font.Bold : Font.DemiBold
        color: line.amountColor
    }
}
