pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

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

        // Each tab is as wide as its name in the open tab's heavier weight, so opening a tab
        // moves no other, and what the bar has left over is shared out evenly. Where the names
        // do not all fit, as at the panel's narrowest share, the row scrolls sideways, by
        // dragging it or the bar beneath it. The open tab is kept in view: the view follows the
        // open row, 40 px in from either edge where it can, so that the next name peeks in
        // and tells the row goes on.
        ListView {
            id: row

            // The six names side by side at their own widths, spacing included.
            readonly property real namesWidth: names.implicitWidth
            readonly property real leftOver: Math.max(0, (row.width - row.namesWidth)
                                                         / Math.max(1, row.count))
            readonly property int scrollBarHeight: 4

            // The view follows a new open row by itself, not a width of its own: the divider
            // narrowing the panel would leave the open tab behind the edge.
            function showOpenTab() {
                if (row.currentIndex >= 0) {
                    row.positionViewAtIndex(row.currentIndex, ListView.Contain)
                }
            }

            objectName: "moduleTabs"
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            anchors.topMargin: 4
            // Room under the tabs for the scroll bar, above the bar's bottom line.
            anchors.bottomMargin: 1
            orientation: ListView.Horizontal
            spacing: 2
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            model: tabs
            currentIndex: tabs.openRow
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: 40
            preferredHighlightEnd: row.width - 40
            highlightMoveDuration: 0

            onWidthChanged: row.showOpenTab()

            // A hair thicker than the dashboard's, as the tabs it hints at are whole modules.
            ScrollBar.horizontal: ScrollBar {
                policy: row.contentWidth > row.width + 1 ? ScrollBar.AlwaysOn
                                                          : ScrollBar.AlwaysOff
                height: row.scrollBarHeight
                y: row.height - height
            }

            delegate: AbstractButton {
                id: tab

                required property string name
                required property string label
                required property bool isOpen

                objectName: "moduleTab_" + tab.name
                width: Math.ceil(heavyName.implicitWidth) + row.leftOver
                height: row.height - row.scrollBarHeight
                hoverEnabled: true
                Accessible.name: tab.label
                onClicked: panel.modules.open(tab.name)

                TabName {
                    id: heavyName

                    visible: false
                    text: tab.label
                    font.weight: Font.DemiBold
                }

                background: Rectangle {
                    radius: 8
                    color: tab.isOpen ? (AppTheme.current.dark ? "#1E3A5F" : "#E3F2FD")
                                      : tab.hovered ? (AppTheme.current.dark ? "#1F2937" : "#F5F5F5")
                                                    : "transparent"
                }
                contentItem: TabName {
                    text: tab.label
                    font.weight: tab.isOpen ? Font.DemiBold : Font.Normal
                    color: tab.isOpen ? (AppTheme.current.dark ? "#90CAF9" : "#0D47A1")
                                      : (AppTheme.current.dark ? "#9CA3AF" : "#616161")
                }
            }
        }

        // Measures the names for the share-out above; never shown.
        Row {
            id: names

            visible: false
            spacing: row.spacing

            Repeater {
                model: tabs

                TabName {
                    required property string label

                    // Whole pixels, as a tab rounds its own width up.
                    width: Math.ceil(implicitWidth)
                    text: label
                    font.weight: Font.DemiBold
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

    // A tab's name on one line, whole: the tab takes its width.
    component TabName: Label {
        textFormat: Text.PlainText
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        leftPadding: 10
        rightPadding: 10
        font.pixelSize: 13
    }

    Loader {
        id: screen

        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
