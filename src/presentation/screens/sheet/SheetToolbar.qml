pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The sheet's toolbar: undo, redo, a new empty row, and the menu of the view's own modes.
Item {
    id: bar

    required property ComputationTableController controller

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
            Layout.preferredWidth: 1
            Layout.preferredHeight: 28
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            color: AppTheme.current.divider
        }

        RoundButton {
            objectName: "sheetAdd"
            implicitWidth: 36
            implicitHeight: 36
            padding: 0
            // Drawn here: the style's own filled background does not show under every renderer.
            background: Rectangle {
                radius: width / 2
                color: parent.down ? "#00796B" : "#009688"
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

        Item {
            Layout.fillWidth: true
        }

        SheetToolButton {
            id: menuButton

            objectName: "sheetMenu"
            glyph: "more"
            tip: Tr.menuMore
            onClicked: menu.open()

            Menu {
                id: menu

                y: menuButton.height

                MenuItem {
                    objectName: "menuSearch"
                    text: Tr.searchComputation
                    icon.source: ""
                    onTriggered: bar.controller.toggleSearch()
                }

                MenuItem {
                    objectName: "menuAutoGroup"
                    text: Tr.autoGroupSections
                    checkable: true
                    checked: bar.controller.autoGroup
                    onTriggered: bar.controller.autoGroup = !bar.controller.autoGroup
                }

                MenuItem {
                    objectName: "menuBulk"
                    text: Tr.selectAll
                    enabled: bar.controller.hasRows
                    onTriggered: bar.controller.selectionMode = true
                }
            }
        }

        // The contract-administration modules, offered while none is open beside the sheet:
        // a wide window opens the measurement book in the panel, a narrower one as a page.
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
            visible: AppContainer.activeModuleProvider.activeModule === ""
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
