pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One item of the measurement book: its description with its actions, its bar and its
// planned and executed quantities with the percent, all in the item's colour.
Item {
    id: card

    required property string description
    required property bool isExtra
    required property bool overBudget
    required property color toneColor
    required property real fraction
    required property string plannedText
    required property string executedText
    required property string percentText
    required property string accessibleLabel

    signal addRequested(string description)
    signal copyRequested(string description)
    signal deleteRequested(string description)

    objectName: "librettoItemCard"
    implicitHeight: content.implicitHeight + 24
    Accessible.role: Accessible.ListItem
    Accessible.name: card.accessibleLabel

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
        border.color: card.overBudget ? Qt.alpha("#D32F2F", 0.3)
                                      : AppTheme.current.dark ? AppTheme.current.border : "#F3F4F6"
    }

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Rectangle {
                visible: card.isExtra
                implicitWidth: np.implicitWidth + 10
                implicitHeight: np.implicitHeight + 4
                radius: 4
                color: "#FFE0B2"

                Label {
                    id: np

                    anchors.centerIn: parent
                    text: "NP"
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    color: "#E65100"
                }
            }

            Label {
                objectName: "librettoItemDescription"
                Layout.fillWidth: true
                text: card.description
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            ToolButton {
                objectName: "librettoDeleteItem"
                implicitWidth: 32
                implicitHeight: 32
                padding: 4
                ToolTip.visible: hovered
                ToolTip.text: Tr["delete"]
                Accessible.name: Tr["delete"]
                onClicked: card.deleteRequested(card.description)
                contentItem: AppIcon {
                    name: "deleteOutline"
                    size: 18
                    color: "#D32F2F"
                }
            }

            ToolButton {
                objectName: "librettoCopyFromBill"
                implicitWidth: 32
                implicitHeight: 32
                padding: 4
                ToolTip.visible: hovered
                ToolTip.text: Tr.librettoCopyFromBill
                Accessible.name: Tr.librettoCopyFromBill
                onClicked: card.copyRequested(card.description)
                contentItem: AppIcon {
                    name: "copy"
                    size: 18
                    color: "#6B7280"
                }
            }

            AbstractButton {
                id: add

                objectName: "librettoAddMeasurement"
                implicitWidth: addRow.implicitWidth + 16
                implicitHeight: 28
                hoverEnabled: true
                Accessible.name: Tr.addEmptyRow
                onClicked: card.addRequested(card.description)

                background: Rectangle {
                    radius: 14
                    color: add.hovered ? Qt.alpha("#26A69A", 0.2) : Qt.alpha("#26A69A", 0.12)
                    border.width: 1
                    border.color: Qt.alpha("#26A69A", 0.4)
                }
                contentItem: Item {
                    Row {
                        id: addRow

                        anchors.centerIn: parent
                        spacing: 4

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "add"
                            size: 16
                            color: "#26A69A"
                        }

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.addEmptyRow
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: "#26A69A"
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 4
            radius: 2
            color: AppTheme.current.dark ? "#374151" : "#E5E7EB"

            Rectangle {
                objectName: "librettoItemBar"
                width: parent.width * card.fraction
                height: parent.height
                radius: 2
                color: card.toneColor
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Label {
                Layout.fillWidth: true
                text: card.plannedText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: "#6B7280"
            }

            Label {
                objectName: "librettoItemExecuted"
                Layout.fillWidth: true
                text: card.executedText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: card.overBudget ? "#D32F2F" : "#6B7280"
            }

            Label {
                objectName: "librettoItemPercent"
                text: card.percentText
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Bold
                color: card.toneColor
            }

            AppIcon {
                objectName: "librettoItemWarning"
                visible: card.overBudget
                name: "errorOutline"
                size: 16
                color: "#D32F2F"
            }
        }
    }
}
