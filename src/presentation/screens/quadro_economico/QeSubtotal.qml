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
    readonly property color ink: AppTheme.current.dark ? "#90CAF9" : ModuleColors.subtotal

    spacing: 6

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTheme.current.divider
    }

    QeLine {
        Layout.fillWidth: true
        label: subtotal.label
        amount: subtotal.amount
        amountName: subtotal.objectName + "Amount"
        labelSize: 14
        labelBold: true
        labelColor: subtotal.ink
        amountSize: 14
        amountWeight: Font.Bold
        amountColor: subtotal.ink
    }
}
