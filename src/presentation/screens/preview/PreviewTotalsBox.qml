pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The subtotal and the grand total of the sheet, one amount, without margin or tax.
Rectangle {
    id: box

    property string totalText

    // 280 wide, or as wide as the grand-total line needs at its full size within the column: a
    // long label in another language is not squeezed out of its place.
    implicitWidth: Math.max(280, grandLabelMetrics.advanceWidth + grandAmountMetrics.advanceWidth
                                 + 8 + 32)
    implicitHeight: lines.implicitHeight + 32
    radius: 4
    color: "#0D47A1"

    TextMetrics {
        id: grandLabelMetrics

        font: grandTotalLine.labelFont
        text: Tr.grandTotal
    }
    TextMetrics {
        id: grandAmountMetrics

        font: grandTotalLine.amountFont
        text: box.totalText
    }

    ColumnLayout {
        id: lines

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        PreviewTotalLine {
            Layout.fillWidth: true
            label: Tr.subtotal
            amount: box.totalText
            amountName: "previewSubtotal"
            labelPixelSize: 12
            amountPixelSize: 12
            minimumPixelSize: 9
            textColor: Qt.rgba(1, 1, 1, 0.8)
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        PreviewTotalLine {
            id: grandTotalLine

            Layout.fillWidth: true
            label: Tr.grandTotal
            amount: box.totalText
            amountName: "previewGrandTotal"
            labelPixelSize: 16
            amountPixelSize: 18
            minimumPixelSize: 11
            bold: true
            labelSpacing: 1
        }
    }
}
