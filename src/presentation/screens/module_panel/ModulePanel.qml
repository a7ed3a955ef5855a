pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillbrook.App

// The module panel: a bar of the six module tabs over the open module's screen, which fills
// the rest. It fills the size its parent gives it and shows nothing below the bar while no
// module is open.
Item {
    id: panel

    readonly property ModulePanelNotifier modules: AppContainer.activeModuleProvider
    // The open module's screen, once built.
    readonly property alias screen: screen.item

    function showOpenModule() {
        const entry = Routes.moduleScreens[panel.modules.activeModule]
        if (entry) {
            screen.setSource(entry.page, entry.properties)
        } else {
            screen.source = ""
        }
    }

    objectName: "modulePanel"
    clip: true

    Component.onCompleted: panel.showOpenModule()

    Connections {
        target: panel.modules

        function onActiveModuleChanged() {
            panel.showOpenModule()
        }
    }

    ModuleTabsModel {
        id: tabs
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.current.surface
    }

    Item {
        id: tabBar

        anchors.left: parent.left
        anchors.right: parent.right
        height: 42

        // Six tabs of one width share the bar at every panel width, so all of them are always
        // in view; a name longer than its tab is cut with an ellipsis, and the tab still gives
        // the module's full name as its tooltip and its accessible name.
        Row {
            id: row

            readonly property real tabWidth: (row.width - row.spacing * (tabRepeater.count - 1))
                                             / Math.max(1, tabRepeater.count)

            objectName: "moduleTabs"
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            anchors.topMargin: 4
            anchors.bottomMargin: 5
            spacing: 2

            Repeater {
                id: tabRepeater

                model: tabs

                delegate: AbstractButton {
                    id: tab

                    required property string name
                    required property string label
                    required property string fullLabel
                    required property bool isOpen
                    // Set by a press: the tip would lie over the module it opened.
                    property bool tipDismissed: false

                    objectName: "moduleTab_" + tab.name
                    width: row.tabWidth
                    height: row.height
                    hoverEnabled: true
                    Accessible.name: tab.fullLabel
                    ToolTip.text: tab.fullLabel
                    ToolTip.visible: tab.hovered && !tab.tipDismissed
                    ToolTip.delay: AppTheme.tooltipDelay
                    ToolTip.timeout: AppTheme.tooltipTimeout
                    onHoveredChanged: if (!tab.hovered) tab.tipDismissed = false
                    onClicked: {
                        tab.tipDismissed = true
                        panel.modules.open(tab.name)
                    }

                    background: Rectangle {
                        radius: 8
                        color: tab.isOpen ? (AppTheme.current.dark ? "#1E3A5F" : "#E3F2FD")
                                          : tab.hovered ? (AppTheme.current.dark ? "#1F2937"
                                                                                 : "#F5F5F5")
                                                        : "transparent"
                    }
                    contentItem: Label {
                        text: tab.label
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        leftPadding: 4
                        rightPadding: 4
                        font.pixelSize: 13
                        font.weight: tab.isOpen ? Font.DemiBold : Font.Normal
                        color: tab.isOpen ? (AppTheme.current.dark ? "#90CAF9" : "#0D47A1")
                                          : (AppTheme.current.dark ? "#9CA3AF" : "#616161")
                    }
                }
            }
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: AppTheme.current.divider
        }
    }

    Loader {
        id: screen

        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
