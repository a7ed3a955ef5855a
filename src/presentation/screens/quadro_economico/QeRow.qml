pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App

// One line of the framework: its label in small grey text and its amount at the right, red
// for an amount that is taken off, semi-bold for a partial result.
RowLayout {
    id: line

    property string label
    property string amount
    property bool bold: false
    property bool negative: false

    spacing: 12

    Label {
        Layout.fillWidth: true
        text: line.label
        textFormat: Text.PlainText
        // The amount beside it stays whole: the label takes a second line.
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: AppTheme.legible(ModuleColors.secondaryLabel, AppTheme.current.scaffold)
    }

    Label {
        objectName: line.objectName + "Amount"
        text: line.amount
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: line.bold ? Font.DemiBold : Font.Normal
        color: line.negative ? AppTheme.legible(ModuleColors.increase, AppTheme.current.scaffold)
                             : AppTheme.current.strongText
    }
}
