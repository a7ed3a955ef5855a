pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The subtotal and the grand total of the sheet, one amount, without margin or tax.
Rectangle {
    id: box

    property string totalText

    // 280 wide, or as wide as the grand-total line needs within the column: a long label in
    // another language is not squeezed out of its place.
    implicitWidth: Math.max(280, grandTotalLabel.implicitWidth + grandTotalAmount.implicitWidth
                                 + grandTotalLine.spacing + 32)
    implicitHeight: lines.implicitHeight + 32
    radius: 4
    color: "#0D47A1"

    ColumnLayout {
        id: lines

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: Tr.subtotal
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.8)
            }
            Label {
                objectName: "previewSubtotal"
                // Its own width while there is room; narrower, smaller down to a floor, and
                // wrapped beyond it, so that it stays inside the box.
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: box.totalText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.WrapAnywhere
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.8)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        RowLayout {
            id: grandTotalLine

            Layout.fillWidth: true

            Label {
                id: grandTotalLabel

                Layout.fillWidth: true
                text: Tr.grandTotal
                textFormat: Text.PlainText
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                font.pixelSize: 16
                font.weight: Font.Bold
                font.letterSpacing: 1
                color: "white"
            }
            Label {
                id: grandTotalAmount

                objectName: "previewGrandTotal"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: box.totalText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.WrapAnywhere
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 11
                font.pixelSize: 18
                font.weight: Font.Bold
                color: "white"
            }
        }
    }
}
