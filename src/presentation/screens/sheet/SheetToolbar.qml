pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The sheet's toolbar: undo, redo, a new empty row and the menu of everything else; wide from
// 500 pixels of its own width with the modules button, compact below.
Item {
    id: bar

    required property ComputationTableController controller
    required property SheetActionsController actions

    readonly property bool compact: bar.width < 500

    objectName: bar.compact ? "sheetToolbarCompact" : "sheetToolbarWide"

    SheetMenuModel {
        id: wideEntries

        compact: false
        sheetRowCount: bar.controller.rows.sheetCount
        searchShown: bar.controller.showSearch
        grouping: bar.controller.autoGroup
        pdfRunning: bar.actions.pdfRunning
        excelRunning: bar.actions.excelRunning
    }

    SheetMenuModel {
        id: compactEntries

        compact: true
        sheetRowCount: bar.controller.rows.sheetCount
        searchShown: bar.controller.showSearch
        grouping: bar.controller.autoGroup
        pdfRunning: bar.actions.pdfRunning
        excelRunning: bar.actions.excelRunning
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 0

        SheetToolButton {
            objectName: "sheetUndo"
            glyph: "undo"
            tip: Tr.undo
            enabled: bar.controller.canUndo
            onClicked: bar.controller.undo()
        }

        SheetToolButton {
            objectName: "sheetRedo"
            glyph: "redo"
            tip: Tr.redo
            enabled: bar.controller.canRedo
            onClicked: bar.controller.redo()
        }

        Rectangle {
            visible: !bar.compact
            Layout.preferredWidth: 1
            Layout.preferredHeight: 28
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            color: AppTheme.current.divider
        }

        RoundButton {
            objectName: "sheetAdd"
            visible: !bar.compact
            implicitWidth: 36
            implicitHeight: 36
            padding: 0
            // Drawn here: the style's own filled background does not show under every renderer.
            // Switched off (a read-only sheet), it turns grey with the bar's other buttons.
            background: Rectangle {
                radius: width / 2
                color: !parent.enabled ? (AppTheme.current.dark ? "#4B5563" : "#9CA3AF")
                     : parent.down ? "#00796B" : "#009688"
            }
            contentItem: Item {
                SheetIcon {
                    anchors.centerIn: parent
                    glyph: "add"
                    size: 22
                    color: "white"
                }
            }
            Accessible.name: Tr.addEmptyRow
            onClicked: bar.controller.addEmptyRow()
        }

        SheetToolButton {
            objectName: "sheetAddCompact"
            visible: bar.compact
            glyph: "addBox"
            tip: Tr.addEmptyRow
            iconColor: "#009688"
            onClicked: bar.controller.addEmptyRow()
        }

        Item {
            Layout.fillWidth: true
        }

        // An export runs: its entry waits until it is done.
        BusyIndicator {
            objectName: "sheetExportBusy"
            visible: bar.actions.pdfRunning || bar.actions.excelRunning
            running: visible
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.rightMargin: 4
            padding: 0
        }

        SheetToolButton {
            id: menuButton

            objectName: "sheetMenu"
            glyph: "more"
            tip: bar.compact ? "" : Tr.menuMore
            onClicked: (bar.compact ? compactMenu : wideMenu).open()

            SheetMenu {
                id: wideMenu

                entries: wideEntries
                x: menuButton.width - width
                y: menuButton.height
                onChosen: value => bar.actions.trigger(value)
            }

            SheetMenu {
                id: compactMenu

                entries: compactEntries
                x: menuButton.width - width
                y: menuButton.height
                onChosen: value => bar.actions.trigger(value)
            }
        }

        // The contract-administration modules, offered on the wide toolbar while none is open
        // beside the sheet: a wide window opens the measurement book in the panel, a narrower
        // one as a page.
        Rectangle {
            visible: modulesButton.visible
            Layout.preferredWidth: 1
            Layout.preferredHeight: 28
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            color: AppTheme.current.divider
        }

        SheetToolButton {
            id: modulesButton

            objectName: "sheetModules"
            glyph: "dashboard"
            tip: Tr.menuModules
            visible: !bar.compact && AppContainer.activeModuleProvider.activeModule === ""
            onClicked: {
                if (Breakpoints.layoutFor(bar.Window.width) === "desktop") {
                    AppContainer.activeModuleProvider.open("libretto")
                } else {
                    Navigation.openEntry(bar, Routes.modulePage, AppPageRoutes.slideUp(), {
                        module: "libretto",
                        titleKey: "libretto"
                    })
                }
            }
        }
    }
}
