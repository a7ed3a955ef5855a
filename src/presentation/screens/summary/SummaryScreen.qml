pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The figures of the active project's sheet on one scrolling page, followed while it is open;
// its one action exports them as the summary PDF.
Page {
    id: screen

    readonly property alias controller: controller
    // The grey of secondary texts as it reads on the page.
    readonly property color mutedInk: AppTheme.legible("#6B7280", AppTheme.current.scaffold)

    objectName: "summaryScreen"

    header: AppBar {
        title: Tr.summary
        showBack: true
        onHomeRequested: Navigation.goHome(screen)

        ToolButton {
            objectName: "summaryExportButton"
            height: AppTheme.toolbarHeight
            enabled: !controller.exporting
            contentItem: AppIcon {
                name: "document"
                size: 22
                color: AppTheme.current.appBarForeground
                opacity: parent.enabled ? 1 : 0.4
            }
            ToolTip.text: Tr.exportPdf
            ToolTip.visible: hovered
            ToolTip.delay: AppTheme.tooltipDelay
            ToolTip.timeout: AppTheme.tooltipTimeout
            Accessible.name: Tr.exportPdf
            onClicked: controller.exportPdf()
        }
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    SummaryController {
        id: controller

        context: screen
    }

    Flickable {
        id: page

        objectName: "summaryPage"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            width: Math.min(page.width - 32, 600)
            x: (page.width - width) / 2
            y: 16
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                SummaryStatCard {
                    objectName: "summaryItemsCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "checklist"
                    label: Tr.items
                    value: controller.itemsText
                    tint: "#1565C0"
                }
                SummaryStatCard {
                    objectName: "summaryGrandTotalCard"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "currency"
                    label: Tr.grandTotal
                    value: controller.grandTotalText
                    tint: "#26A69A"
                }
            }

            RowLayout {
                objectName: "summaryHours"
                visible: controller.showHours
                Layout.fillWidth: true
                spacing: 12

                SummaryStatCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "history"
                    label: Tr.laborHours
                    value: controller.hoursText
                    tint: "#1565C0"
                }
                SummaryStatCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    icon: "calendar"
                    label: Tr.workingDays
                    value: controller.daysText
                    tint: "#26A69A"
                }
            }

            Rectangle {
                objectName: "summarySafety"
                visible: controller.showSafety
                Layout.fillWidth: true
                implicitHeight: safetyRow.implicitHeight + 24
                radius: 10
                color: AppTheme.current.dark ? "#3B1F22" : "#FFEBEE"

                RowLayout {
                    id: safetyRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10

                    AppIcon {
                        name: "shield"
                        size: 22
                        color: "#C62828"
                    }
                    Label {
                        Layout.fillWidth: true
                        text: Tr.safetyCosts
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 14
                        color: AppTheme.current.strongText
                    }
                    Label {
                        text: controller.safetyText
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: AppTheme.current.dark ? "#EF9A9A" : "#B71C1C"
                    }
                }
            }

            SummaryTitle {
                visible: controller.showCostByType
                divided: false
                text: Tr.costBreakdownByType
            }
            SummaryCostChart {
                objectName: "summaryCostByType"
                visible: controller.showCostByType
                Layout.fillWidth: true
                model: controller.costTypes
            }

            SummaryTitle {
                divided: false
                text: Tr.costBreakdown
            }
            Repeater {
                objectName: "summaryCategories"
                model: controller.categories

                delegate: ColumnLayout {
                    id: category

                    objectName: "summaryCategory"
                    required property string label
                    required property color lineColor
                    required property string countText
                    required property string amountText
                    required property string shareText
                    required property double fill

                    Layout.fillWidth: true
                    spacing: 4

                    // The name with its count and amount on one line, or the figures under
                    // the name where both would not fit side by side. Placed by hand: a layout
                    // keeps the height a wrapped name had at an earlier width.
                    Item {
                        id: head

                        readonly property bool beside: name.implicitWidth + figures.width + 28
                                                       <= width

                        Layout.fillWidth: true
                        implicitHeight: beside ? Math.max(name.height, figures.height)
                                               : name.height + 2 + figures.height

                        Rectangle {
                            y: (name.lineHeight() - height) / 2
                            width: 12
                            height: 12
                            radius: 3
                            color: category.lineColor
                        }
                        Label {
                            id: name

                            function lineHeight() {
                                return lineCount > 0 ? contentHeight / lineCount : implicitHeight
                            }

                            objectName: "summaryCategoryName"
                            x: 20
                            width: head.beside ? head.width - 20 - figures.width - 8
                                               : head.width - 20
                            text: category.label
                            textFormat: Text.PlainText
                            // A long category name on a phone takes a second line.
                            wrapMode: Text.WordWrap
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: AppTheme.current.strongText
                        }
                        Row {
                            id: figures

                            anchors.right: parent.right
                            y: head.beside ? (name.lineHeight() - height) / 2 : name.height + 2
                            spacing: 8

                            Label {
                                objectName: "summaryCategoryCount"
                                anchors.verticalCenter: parent.verticalCenter
                                text: category.countText
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: screen.mutedInk
                            }
                            Label {
                                objectName: "summaryCategoryAmount"
                                anchors.verticalCenter: parent.verticalCenter
                                text: category.amountText
                                textFormat: Text.PlainText
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: AppTheme.current.strongText
                            }
                        }
                    }
                    Rectangle {
                        objectName: "summaryCategoryBar"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 10
                        radius: 5
                        color: AppTheme.current.dark ? "#374151" : "#EEEEEE"

                        Rectangle {
                            width: parent.width * category.fill
                            height: parent.height
                            radius: 5
                            color: category.lineColor
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignRight
                        text: category.shareText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: screen.mutedInk
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: AppTheme.current.divider
            }
            ColumnLayout {
                objectName: "summaryMargin"
                visible: controller.showMargin
                Layout.fillWidth: true
                spacing: 8

                SummaryAmountLine {
                    label: Tr.subtotalBeforeMargin
                    amount: controller.subtotalText
                }
                SummaryAmountLine {
                    label: controller.marginLabel
                    amount: controller.marginText
                    amountColor: AppTheme.legible("#26A69A", AppTheme.current.scaffold)
                }
                SummaryAmountLine {
                    label: Tr.grandTotal
                    amount: controller.grandTotalText
                    amountColor: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
                    strong: true
                }
            }
            Rectangle {
                id: hint

                objectName: "summaryMarginHint"
                readonly property var decoration: AppTheme.sectionDecoration(AppTheme.current.dark ? "#1F2937" : "#FAFAFA")

                visible: !controller.showMargin
                Layout.fillWidth: true
                implicitHeight: hintRow.implicitHeight + 24
                radius: decoration.radius
                color: decoration.color
                border.width: decoration.borderWidth
                border.color: decoration.borderColor

                RowLayout {
                    id: hintRow

                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10

                    AppIcon {
                        name: "errorOutline"
                        size: 20
                        color: hintText.color
                    }
                    Label {
                        id: hintText

                        Layout.fillWidth: true
                        text: "Tap the % button in the total bar to add margin/tax."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: AppTheme.legible("#6B7280", hint.color)
                    }
                }
            }

            SummaryTitle {
                visible: controller.showSections
                text: Tr.section
            }
            Repeater {
                objectName: "summarySections"
                model: controller.showSections ? controller.sections : null

                delegate: RowLayout {
                    id: section

                    required property string label
                    required property string amountText

                    Layout.fillWidth: true
                    spacing: 8

                    AppIcon {
                        name: "folder"
                        size: 18
                        color: screen.mutedInk
                    }
                    SummaryAmountLine {
                        Layout.fillWidth: true
                        label: section.label
                        amount: section.amountText
                    }
                }
            }

            SummaryTitle {
                objectName: "summaryTopRowsTitle"
                visible: controller.showTopRows
                text: Tr.top5
            }
            Repeater {
                objectName: "summaryTopRows"
                model: controller.topRows

                delegate: RowLayout {
                    id: top

                    required property int rank
                    required property string label
                    required property color lineColor
                    required property string amountText

                    Layout.fillWidth: true
                    spacing: 10

                    Rectangle {
                        Layout.preferredWidth: 22
                        Layout.preferredHeight: 22
                        radius: 11
                        color: top.lineColor

                        Label {
                            anchors.centerIn: parent
                            text: top.rank
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: AppTheme.textOn(top.lineColor)
                        }
                    }
                    SummaryAmountLine {
                        Layout.fillWidth: true
                        label: top.label
                        amount: top.amountText
                    }
                }
            }
        }
    }
}
