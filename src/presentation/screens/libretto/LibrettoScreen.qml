pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The measurement book of the open project: the progress of the measured works against the
// bill, a search over the items and one card per item. Every figure and text comes from the
// controller; the view lays them out and forwards the cards' actions.
Item {
    id: screen

    readonly property LibrettoController controller: controller

    objectName: "librettoScreen"

    LibrettoController {
        id: controller

        context: screen
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.current.scaffold
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header band: blue while the measurements stay within the bill, red beyond it.
        Rectangle {
            objectName: "librettoHeader"
            readonly property bool over: controller.overBudget

            Layout.fillWidth: true
            Layout.margins: 12
            Layout.bottomMargin: 8
            implicitHeight: header.implicitHeight + 28
            radius: 12
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop {
                    position: 0
                    color: controller.overBudget ? "#D32F2F" : "#1565C0"
                }
                GradientStop {
                    position: 1
                    color: controller.overBudget ? "#C62828" : "#0D47A1"
                }
            }

            ColumnLayout {
                id: header

                anchors.fill: parent
                anchors.margins: 14
                spacing: 10

                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        Layout.fillWidth: true
                        text: Tr.libretto
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: "white"
                    }

                    Rectangle {
                        implicitWidth: badge.implicitWidth + 16
                        implicitHeight: badge.implicitHeight + 6
                        radius: height / 2
                        color: "#33FFFFFF"

                        Label {
                            id: badge

                            objectName: "librettoProgressBadge"
                            anchors.centerIn: parent
                            text: controller.progressText
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: controller.overBudget ? "#FFC107" : "white"
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 8
                    radius: 4
                    color: "#40FFFFFF"

                    Rectangle {
                        objectName: "librettoProgressBar"
                        width: parent.width * controller.progressFraction
                        height: parent.height
                        radius: 4
                        color: controller.overBudget ? "#FFC107" : "#A5D6A7"
                    }
                }

                // Side by side, or one above the other where two would cut their amounts.
                GridLayout {
                    id: totals

                    readonly property bool stacked: header.width < 360

                    Layout.fillWidth: true
                    columns: stacked ? 1 : 2
                    rowSpacing: 4
                    columnSpacing: 12

                    Label {
                        objectName: "librettoBudget"
                        Layout.fillWidth: true
                        text: controller.budgetText
                        textFormat: Text.PlainText
                        // An amount is never cut: the currency goes below it when narrow.
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: "#E3F2FD"
                    }

                    Label {
                        objectName: "librettoExecuted"
                        Layout.fillWidth: true
                        horizontalAlignment: totals.stacked ? Text.AlignLeft : Text.AlignRight
                        text: controller.executedText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: "#E3F2FD"
                    }
                }
            }
        }

        TextField {
            id: search

            objectName: "librettoSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            placeholderText: Tr.searchComputation
            leftPadding: 40
            color: AppTheme.current.strongText
            placeholderTextColor: AppTheme.current.fieldHint
            Material.accent: AppTheme.current.focusedBorder
            onTextChanged: controller.searchText = search.text

            background: Rectangle {
                radius: height / 2
                color: AppTheme.current.fieldFill
                border.width: search.activeFocus ? 1.5 : 1
                border.color: search.activeFocus ? AppTheme.current.focusedBorder
                                                 : AppTheme.current.border
            }

            SheetIcon {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                size: 18
                color: AppTheme.current.fieldHint
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "librettoEmpty"
                visible: controller.empty
                anchors.centerIn: parent
                width: Math.max(0, parent.width - 32)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Tr.noComputationRows
                textFormat: Text.PlainText
                color: "#6B7280"
            }

            ListView {
                id: list

                objectName: "librettoItems"
                visible: !controller.empty
                anchors.fill: parent
                clip: true
                spacing: 8
                topMargin: 4
                bottomMargin: 12
                reuseItems: true
                model: controller.items
                boundsBehavior: Flickable.StopAtBounds

                delegate: LibrettoItemCard {
                    width: ListView.view.width - 24
                    x: 12
                    onAddRequested: description => controller.addMeasurement(description)
                    onCopyRequested: description => controller.copyFromBill(description)
                    onDeleteRequested: description => {
                        confirm.description = description
                        confirm.message = controller.deleteQuestion(description)
                        confirm.open()
                    }
                }
            }
        }
    }

    SheetConfirmDialog {
        id: confirm

        property string description

        objectName: "librettoDeleteDialog"
        title: Tr.deleteItem
        onAnswered: yes => {
            if (yes) {
                controller.deleteMeasurements(confirm.description)
            }
        }
    }
}
