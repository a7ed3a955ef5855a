pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The active project's bill of quantities as the takeoff PDF prints it, followed while it is
// open; its bar exports the PDF. The table scrolls sideways in a window narrower than it while
// the header, the totals and the footer keep to the window.
Page {
    id: screen

    readonly property alias controller: controller

    objectName: "previewScreen"

    header: ToolBar {
        implicitHeight: AppTheme.toolbarHeight
        Material.elevation: 0
        Material.background: AppTheme.current.appBarBackground
        Material.foreground: AppTheme.current.appBarForeground

        RowLayout {
            anchors.fill: parent
            spacing: 0

            ToolButton {
                objectName: "previewClose"
                contentItem: AppIcon {
                    name: "close"
                    size: 22
                    color: AppTheme.current.appBarForeground
                }
                Accessible.name: "Close"
                onClicked: Navigation.back(screen)
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: Tr.previewTitle
                textFormat: Text.PlainText
                font.pixelSize: AppTheme.appBarTitleSize
                font.weight: Font.DemiBold
                font.letterSpacing: AppTheme.appBarTitleSpacing
                color: AppTheme.current.appBarForeground
            }
            ToolButton {
                objectName: "previewExportButton"
                enabled: controller.exportEnabled
                contentItem: AppIcon {
                    name: "document"
                    size: 20
                    color: AppTheme.current.appBarForeground
                    opacity: parent.enabled ? 1 : 0.35
                }
                ToolTip.text: Tr.exportPdf
                ToolTip.visible: hovered
                ToolTip.delay: AppTheme.tooltipDelay
                ToolTip.timeout: AppTheme.tooltipTimeout
                Accessible.name: Tr.exportPdf
                onClicked: controller.exportPdf()
            }
            ToolButton {
                objectName: "previewBack"
                contentItem: AppIcon {
                    name: "chevronLeft"
                    size: 24
                    color: AppTheme.current.appBarForeground
                }
                ToolTip.text: Tr.mainMenu
                ToolTip.visible: hovered
                ToolTip.delay: AppTheme.tooltipDelay
                ToolTip.timeout: AppTheme.tooltipTimeout
                Accessible.name: Tr.mainMenu
                onClicked: Navigation.back(screen)
            }
        }
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    PreviewController {
        id: controller

        context: screen
    }

    // The font the table's texts are drawn in, at its own size: what its widths measure.
    Label {
        id: fontProbe

        visible: false
    }

    Label {
        objectName: "previewEmpty"
        visible: controller.empty
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: Tr.noRowsToPreview
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: AppTheme.legible("#6B7280", AppTheme.current.scaffold)
    }

    ListView {
        id: table

        // The document's column, at most 900 wide; the table is never narrower than 800.
        readonly property real columnWidth: Math.min(width - 32, 900)
        readonly property real tableWidth: controller.tableWidth(columnWidth)
        // The category column fits the longest word of its heading at the heading's size.
        readonly property real categoryWidth: TextFitting.widestWordWidth(Tr.catCustomNote,
                                                                          Qt.font({
            family: fontProbe.font.family,
            pixelSize: 11,
            weight: Font.Bold
        })) + 4 + 4 + 1
        readonly property var widths: controller.columnWidthsForViews(tableWidth, categoryWidth)
        readonly property real columnX: (width - columnWidth) / 2
        readonly property var alignments: controller.columnAlignments()

        objectName: "previewTable"
        visible: !controller.empty
        anchors.fill: parent
        clip: true
        reuseItems: true
        contentWidth: Math.max(width, tableWidth + 32)
        flickableDirection: Flickable.AutoFlickIfNeeded
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ScrollBar.horizontal: ScrollBar {}
        model: controller.lines

        // Margins and items of the content in place of a header and a footer: Qt 6.4 cannot
        // build a view's inline header or footer in this file. Both keep to the window while
        // the table scrolls sideways.
        topMargin: projectHeader.height + 16 + 24
        bottomMargin: footerColumn.implicitHeight + 16 + 40

        PreviewProjectHeader {
            id: projectHeader

            objectName: "previewHeader"
            parent: table.contentItem
            x: table.contentX + table.columnX
            y: table.originY - table.topMargin + 16
            width: table.columnWidth
            controller: controller
        }

        ColumnLayout {
            id: footerColumn

            parent: table.contentItem
            x: table.contentX + table.columnX
            y: table.originY + table.contentHeight + 16
            width: table.columnWidth
            spacing: 32

            PreviewTotalsBox {
                objectName: "previewTotals"
                Layout.alignment: Qt.AlignRight
                Layout.maximumWidth: footerColumn.width
                totalText: controller.totalText
            }
            PreviewTechnicianFooter {
                objectName: "previewFooter"
                visible: controller.showFooter
                Layout.fillWidth: true
                controller: controller
            }
        }

        delegate: PreviewTableLine {
            x: table.columnWidth < table.tableWidth ? 16 : table.columnX
            width: table.tableWidth
            widths: table.widths
            alignments: table.alignments
        }
    }
}
