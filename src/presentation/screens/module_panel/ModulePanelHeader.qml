pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The module panel's part of the header strip above the sheet and the panel: a thin
// separator at its left, the open module's icon and full label, and the button that closes
// the panel. It fills the size its parent gives it.
Item {
    id: header

    objectName: "modulePanelHeader"
    implicitHeight: 40

    ModuleTabsModel {
        id: tabs
    }

    Rectangle {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: Math.max(0, parent.height - 16)
        color: AppTheme.current.divider
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 8

        AppIcon {
            name: tabs.openIcon
            size: 18
            color: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
        }

        Label {
            objectName: "modulePanelTitle"
            Layout.fillWidth: true
            text: tabs.openFullLabel
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }

        ToolButton {
            objectName: "modulePanelClose"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            padding: 0
            contentItem: Item {
                AppIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 16
                    color: AppTheme.current.dark ? "#9CA3AF" : "#616161"
                }
            }
            Accessible.name: Tr.closePanel
            ToolTip.text: Tr.closePanel
            ToolTip.visible: hovered
            ToolTip.delay: AppTheme.tooltipDelay
            ToolTip.timeout: AppTheme.tooltipTimeout
            onClicked: AppContainer.activeModuleProvider.closePanel()
        }
    }
}
