pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The foot of the sheet: the subtotal, margin and second-tax lines while either is set, then the
// grand total with the percentage chip and the currency chips.
Rectangle {
    id: bar

    readonly property alias controller: controller

    objectName: "grandTotalBar"
    implicitHeight: column.implicitHeight + 20
    color: AppTheme.current.dark ? "#0B2545" : "#0D47A1"

    GrandTotalController {
        id: controller

        context: bar
    }

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 4

        GrandTotalLine {
            objectName: "subtotalLine"
            visible: controller.showDetails
            label: Tr.subtotalBeforeMargin
            amount: controller.subtotalText
        }

        GrandTotalLine {
            objectName: "marginLine"
            visible: controller.showMargin
            label: controller.marginLabel
            amount: controller.marginText
            accent: true
        }

        GrandTotalLine {
            objectName: "taxLine"
            visible: controller.showTax
            label: controller.taxLabel
            amount: controller.taxText
            accent: true
        }

        // One line when there is room; on a narrow window the chips take a line of their own
        // above the total, so the total and its label share the whole width.
        GridLayout {
            id: totalLine

            readonly property bool narrow: Breakpoints.layoutFor(bar.width) === "phone"

            Layout.fillWidth: true
            rowSpacing: 6
            columnSpacing: 8
            Accessible.name: controller.accessibleText

            Label {
                id: totalLabel

                objectName: "grandTotalLabel"
                Layout.row: totalLine.narrow ? 1 : 0
                Layout.column: 0
                Layout.fillWidth: true
                Layout.minimumWidth: 40
                text: Tr.grandTotal
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                font.pixelSize: 13
                color: "white"
            }

            RowLayout {
                id: chips

                Layout.row: 0
                Layout.column: totalLine.narrow ? 0 : 1
                Layout.columnSpan: totalLine.narrow ? 2 : 1
                Layout.fillWidth: totalLine.narrow
                Layout.alignment: Qt.AlignVCenter
                spacing: totalLine.columnSpacing

                AbstractButton {
                    id: chip

                    objectName: "percentChip"
                    Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    implicitHeight: 28
                    implicitWidth: chipRow.implicitWidth + 16
                    Accessible.name: "Set margin and tax percentage"
                    Accessible.role: Accessible.Button
                    onClicked: percentDialog.open()

                    background: Rectangle {
                        radius: 14
                        color: controller.chipActive ? "#3300E676" : "#1FFFFFFF"
                        border.width: 1
                        border.color: controller.chipActive ? "#00E676" : "#33FFFFFF"
                    }

                    contentItem: Item {
                        RowLayout {
                            id: chipRow

                            anchors.centerIn: parent
                            spacing: 4

                            SheetIcon {
                                glyph: "percent"
                                size: 14
                                color: controller.chipActive ? "#69F0AE" : "white"
                            }

                            Label {
                                objectName: "percentChipText"
                                Layout.maximumWidth: 120
                                text: controller.chipText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 12
                                color: controller.chipActive ? "#69F0AE" : "white"
                            }
                        }
                    }
                }

                // Holds the currency chips at the right edge of a narrow bar.
                Item {
                    visible: totalLine.narrow
                    Layout.fillWidth: true
                }

                CurrencySwitch {
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    controller: controller
                }
            }

            Label {
                objectName: "grandTotalAmount"
                Layout.row: totalLine.narrow ? 1 : 0
                Layout.column: totalLine.narrow ? 1 : 2
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                // The widest total shrinks into what its line leaves it: the label, whole
                // while it takes no more than two fifths of the line, and on one line the chips.
                Layout.fillWidth: false
                // Under the chips the total keeps all the label leaves it, so the label is
                // never squeezed below its share.
                Layout.minimumWidth: totalLine.narrow ? Layout.maximumWidth : 0
                // Measured on the column's width, which its anchors give: the grid's own width
                // is what the grid makes of this room, and a room taken from it never settles.
                Layout.maximumWidth: controller.totalRoom(column.width, totalLabel.implicitWidth,
                                                          totalLine.columnSpacing,
                                                          totalLine.narrow ? 0 : chips.implicitWidth
                                                                             + totalLine.columnSpacing)
                horizontalAlignment: Text.AlignRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: controller.grandTotalText
                textFormat: Text.PlainText
                font.weight: Font.Bold
                font.pixelSize: 20
                color: "white"
            }
        }
    }

    PercentageDialog {
        id: percentDialog

        controller: controller
    }
}
