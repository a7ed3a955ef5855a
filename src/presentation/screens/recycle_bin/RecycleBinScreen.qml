pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// What the owner has deleted, projects first and then rows. A long press starts the selection
// mode, whose bar restores or deletes the selected entries together.
Page {
    id: screen

    readonly property alias controller: controller

    function askRestore(key) {
        confirm.ask(Tr.restoreItem, Tr.restoreConfirm, Tr.restoreItem, false,
                    () => controller.restore(key))
    }

    function askDelete(key) {
        confirm.ask(Tr.permanentDelete, Tr.permanentDeleteConfirm, Tr.permanentDelete, true,
                    () => controller.purge(key))
    }

    function askDeleteSelected() {
        if (controller.selectedCount > 0) {
            confirm.ask(Tr.permanentDelete, Tr.permanentDeleteConfirm, Tr.permanentDelete, true,
                        () => controller.purgeSelected())
        }
    }

    function askEmpty() {
        confirm.ask(Tr.emptyRecycleBin, Tr.emptyRecycleBinConfirm, Tr.emptyRecycleBin, true,
                    () => controller.emptyBin())
    }

    objectName: "recycleBinScreen"

    header: Item {
        implicitHeight: AppTheme.toolbarHeight

    AppBar {
        id: normalBar

        anchors.fill: parent
        visible: !controller.selectionMode
        title: Tr.recycleBin
        showBack: true
        onHomeRequested: Navigation.goHome(screen)

        ProjectCardAction {
            objectName: "binSelectAll"
            visible: !controller.empty
            anchors.verticalCenter: parent.verticalCenter
            iconName: "checklist"
            tip: Tr.selectAll
            tint: AppTheme.current.appBarForeground
            onClicked: controller.selectAll()
        }

        ProjectCardAction {
            objectName: "binEmpty"
            visible: !controller.empty
            anchors.verticalCenter: parent.verticalCenter
            iconName: "deleteForever"
            tip: Tr.emptyRecycleBin
            tint: AppTheme.current.appBarForeground
            onClicked: screen.askEmpty()
        }
    }

    ToolBar {
        id: selectionBar

        objectName: "binSelectionBar"
        anchors.fill: parent
        visible: controller.selectionMode
        implicitHeight: AppTheme.toolbarHeight
        Material.elevation: 0
        Material.background: AppTheme.current.appBarBackground
        Material.foreground: AppTheme.current.appBarForeground

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 4

            ProjectCardAction {
                objectName: "binSelectionClose"
                iconName: "close"
                tip: Tr.cancel
                tint: AppTheme.current.appBarForeground
                onClicked: controller.clearSelection()
            }

            Label {
                objectName: "binSelectionTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                text: controller.selectionTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: AppTheme.appBarTitleSize
                font.weight: Font.DemiBold
                color: AppTheme.current.appBarForeground
            }

            ProjectCardAction {
                objectName: "binSelectionAll"
                iconName: "checklist"
                tip: Tr.selectAll
                tint: AppTheme.current.appBarForeground
                onClicked: controller.selectAll()
            }

            ProjectCardAction {
                objectName: "binRestoreSelected"
                enabled: controller.selectedCount > 0
                iconName: "restore"
                tip: Tr.restoreSelected
                tint: AppTheme.current.appBarForeground
                onClicked: controller.restoreSelected()
            }

            ProjectCardAction {
                objectName: "binDeleteSelected"
                enabled: controller.selectedCount > 0
                iconName: "deleteForever"
                tip: Tr.deleteSelected
                tint: AppTheme.current.appBarForeground
                onClicked: screen.askDeleteSelected()
            }
        }
    }

    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    RecycleBinController {
        id: controller

        context: screen
    }

    Component.onCompleted: controller.load()

    BusyIndicator {
        objectName: "binSpinner"
        anchors.centerIn: parent
        visible: controller.loading
        running: visible
    }

    ColumnLayout {
        objectName: "binEmptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 380)
        visible: !controller.loading && controller.empty
        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "deleteOutline"
            size: 80
            color: "#D1D5DB"
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.recycleBinEmpty
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.recycleBinEmptySubtitle
            textFormat: Text.PlainText
            color: AppTheme.current.fieldLabel
        }
    }

    ListView {
        id: list

        objectName: "binList"
        anchors.fill: parent
        anchors.margins: 16
        anchors.topMargin: 8
        visible: !controller.loading && !controller.empty
        reuseItems: true
        model: controller.entries

        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: RecycleBinTile {
            width: list.width
            selectionMode: controller.selectionMode
            onToggleRequested: key => controller.toggleSelection(key)
            onSelectionRequested: key => controller.enterSelection(key)
            onRestoreRequested: key => screen.askRestore(key)
            onDeleteRequested: key => screen.askDelete(key)
        }
    }

    ProjectConfirmDialog {
        id: confirm
    }
}
