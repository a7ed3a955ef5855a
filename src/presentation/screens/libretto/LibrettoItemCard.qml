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
    // The card's greys and teal, darkened or lightened until they read on the card's own
    // background (the add chip's on its tint) in either theme.
    readonly property color mutedInk: AppTheme.legible("#6B7280", AppTheme.current.surface)
    readonly property color addInk: AppTheme.legible(
                                        "#26A69A", Qt.tint(AppTheme.current.surface,
                                                           Qt.alpha("#26A69A", 0.2)))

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

        // The description beside its actions, or above them where the actions would push
        // past the card's edge.
        GridLayout {
            Layout.fillWidth: true
            // Read from the card's width, which the list gives: the content's width comes from
            // a layout pass, and a count of columns taken from it could stay the one of an
            // earlier, narrower pass.
            columns: card.width - 24 < 360 ? 1 : 2
            rowSpacing: 4
            columnSpacing: 6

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
                    // A narrow panel wraps the description rather than cut it.
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: AppTheme.current.strongText
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 6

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
                        color: card.mutedInk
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
                                color: card.addInk
                            }

                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Tr.addEmptyRow
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.DemiBold
                                color: card.addInk
                            }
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

            // The planned and executed quantities side by side, or one above the other where
            // two would cut their figures.
            GridLayout {
                // Beside a percentage that takes several lines, the quantities stay at the top.
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                columns: card.width - 24 < 360 ? 1 : 2
                rowSpacing: 2
                columnSpacing: 12

                Label {
                    Layout.fillWidth: true
                    text: card.plannedText
                    textFormat: Text.PlainText
                    // A figure is never cut: it goes below its name when narrow.
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: card.mutedInk
                }

                Label {
                    objectName: "librettoItemExecuted"
                    Layout.fillWidth: true
                    text: card.executedText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: card.overBudget ? AppTheme.legible("#D32F2F", AppTheme.current.surface)
                                           : card.mutedInk
                }
            }

            // Never squeezed under its text by the quantities beside it, and never wider than
            // a third of the card: a percentage longer than that goes on over further lines.
            Label {
                id: percent

                // Its width on one line, read apart from the label so that wrapping does not
                // feed back into it.
                readonly property real oneLine: Math.ceil(percentLine.advanceWidth) + 1
                readonly property real widest: Math.max(56, content.width / 3)

                objectName: "librettoItemPercent"
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: Math.min(oneLine, widest)
                Layout.minimumWidth: Layout.preferredWidth
                Layout.maximumWidth: Layout.preferredWidth
                text: card.percentText
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignRight
                font.pixelSize: 13
                font.weight: Font.Bold
                color: AppTheme.legible(card.toneColor, AppTheme.current.surface)
            }

            TextMetrics {
                id: percentLine

                font: percent.font
                text: percent.text
            }

            AppIcon {
                objectName: "librettoItemWarning"
                Layout.alignment: Qt.AlignTop
                visible: card.overBudget
                name: "errorOutline"
                size: 16
                color: "#D32F2F"
            }
        }
    }
}
