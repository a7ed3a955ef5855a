pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One certificate: its number and period, its three amounts, the percents it applied, the net
// payable and its row count and closing date.
Item {
    id: card

    required property string numberText
    required property string periodText
    required property bool isSigned
    required property string previousText
    required property string currentText
    required property string totalText
    required property string discountText
    required property string withholdingText
    required property string netPayableText
    required property string rowsText
    required property string closedText

    readonly property color amountColor: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"

    objectName: "salCard"
    implicitHeight: content.implicitHeight + 24

    // The shared small shadow, as a soft band under the card.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -2
        radius: 11
        color: "#0A000000"
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: AppTheme.current.surface
        border.width: 1
        border.color: AppTheme.current.dark ? "#1E3A5F" : "#BBDEFB"
    }

    // A column of a positioner with its width given outright, not a layout: a grid layout kept
    // the heights its wrapping labels had when the card was first laid out at no width, so a
    // card that then widened stood as tall as its narrow self, its amounts still stacked though
    // its columns had turned to three.
    component AmountColumn: Column {
        id: column

        property string label
        property string amount
        property bool strong: false
        property color tint

        width: amounts.cellWidth
        spacing: 2

        Label {
            width: column.width
            text: column.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: "#6B7280"
        }

        Label {
            width: column.width
            text: column.amount
            textFormat: Text.PlainText
            // An amount is never cut: the currency goes below it when narrow.
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: column.strong ? Font.Bold : Font.Medium
            color: column.tint
        }
    }

    ColumnLayout {
        id: content

        objectName: "salCardContent"

        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                implicitWidth: number.implicitWidth + 14
                implicitHeight: number.implicitHeight + 6
                radius: 6
                color: "#1565C0"

                Label {
                    id: number

                    objectName: "salCardNumber"
                    anchors.centerIn: parent
                    text: card.numberText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: "white"
                }
            }

            Label {
                objectName: "salCardPeriod"
                Layout.fillWidth: true
                text: card.periodText
                textFormat: Text.PlainText
                // A narrow card gives the period's end a line of its own.
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: "#6B7280"
            }

            AppIcon {
                visible: card.isSigned
                name: "checkCircle"
                size: 18
                color: "#2E7D32"
            }
        }

        // Side by side, or one above the other where three would cut their amounts.
        Grid {
            id: amounts

            readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

            Layout.fillWidth: true
            columns: width < 360 ? 1 : 3
            rowSpacing: 6
            columnSpacing: 8

            AmountColumn {
                objectName: "salCardPrevious"
                label: Tr.budget
                tint: card.amountColor
                amount: card.previousText
            }
            AmountColumn {
                objectName: "salCardCurrent"
                label: Tr.executed
                tint: card.amountColor
                amount: card.currentText
                strong: true
            }
            AmountColumn {
                objectName: "salCardTotal"
                label: Tr.grandTotal
                tint: card.amountColor
                amount: card.totalText
            }
        }

        Row {
            objectName: "salCardPercents"
            visible: card.discountText.length > 0 || card.withholdingText.length > 0
            spacing: 12

            Label {
                objectName: "salCardDiscount"
                visible: card.discountText.length > 0
                text: card.discountText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: "#6B7280"
            }

            Label {
                objectName: "salCardWithholding"
                visible: card.withholdingText.length > 0
                text: card.withholdingText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: "#6B7280"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: net.implicitHeight + 16
            radius: 8
            color: AppTheme.current.dark ? "#1B3A24" : "#E8F5E9"

            RowLayout {
                id: net

                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10

                Label {
                    Layout.fillWidth: true
                    text: Tr.netPayable
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppTheme.current.strongText
                }

                Label {
                    objectName: "salCardNet"
                    text: card.netPayableText
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: AppTheme.current.dark ? "#81C784" : "#2E7D32"
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: card.rowsText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: "#9CA3AF"
            }

            Label {
                text: card.closedText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: "#9CA3AF"
            }
        }
    }
}
