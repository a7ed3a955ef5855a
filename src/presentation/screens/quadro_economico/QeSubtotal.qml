pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App

// A part's total in dark blue, under a thin rule.
ColumnLayout {
    id: subtotal

    property string label
    property string amount

    spacing: 6

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTheme.current.divider
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: subtotal.label
            textFormat: Text.PlainText
            // The amount beside it stays whole: the label takes a second line.
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.bold: true
            color: AppTheme.current.dark ? "#90CAF9" : ModuleColors.subtotal
        }

        Label {
            objectName: subtotal.objectName + "Amount"
            text: subtotal.amount
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.bold: true
            color: AppTheme.current.dark ? "#90CAF9" : ModuleColors.subtotal
        }
    }
}
