pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material
import QtQuick.Layouts

// The application bar of the project screens: home (and back) at the start, the centred
// title, then the screen's own actions and an optional forward arrow.
ToolBar {
    id: bar

    property string title
    property bool showBack: false
    // The forward arrow shows only when the screen has somewhere to go forward to.
    property bool hasForward: false
    property bool forwardEnabled: true
    property string forwardTooltip
    // Extra action buttons, placed before the forward arrow.
    default property alias extraActions: extra.data

    signal homeRequested
    signal forwardRequested

    // Closes the current page of the nearest navigator.
    function goBack() {
        for (let item = bar.parent; item; item = item.parent) {
            if (item.isAppNavigator === true) {
                item.popRoute()
                return
            }
        }
    }

    implicitHeight: AppTheme.toolbarHeight
    Material.elevation: 0
    Material.background: AppTheme.current.appBarBackground
    Material.foreground: AppTheme.current.appBarForeground

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: leading

            Layout.preferredWidth: bar.showBack ? 78 : 56
            Layout.fillHeight: true

            ToolButton {
                id: homeButton

                objectName: "appBarHome"
                visible: !bar.showBack
                anchors.centerIn: parent
                contentItem: AppIcon {
                    name: "home"
                    size: 20
                    color: AppTheme.current.appBarForeground
                }
                ToolTip.text: "Home"
                ToolTip.visible: hovered
                ToolTip.delay: AppTheme.tooltipDelay
                Accessible.name: "Navigate home"
                onClicked: bar.homeRequested()
            }

            Row {
                visible: bar.showBack
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                spacing: 2

                ToolButton {
                    objectName: "appBarHomeSmall"
                    width: 32
                    height: 32
                    padding: 0
                    contentItem: AppIcon {
                        name: "home"
                        size: 18
                        color: AppTheme.current.appBarForeground
                    }
                    ToolTip.text: "Home"
                    ToolTip.visible: hovered
                    ToolTip.delay: AppTheme.tooltipDelay
                    Accessible.name: "Navigate home"
                    onClicked: bar.homeRequested()
                }

                ToolButton {
                    objectName: "appBarBack"
                    width: 32
                    height: 32
                    padding: 0
                    contentItem: AppIcon {
                        name: "chevronLeft"
                        size: 22
                        color: AppTheme.current.appBarForeground
                    }
                    Accessible.name: "Go back"
                    onClicked: bar.goBack()
                }
            }
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: bar.title
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.appBarTitleSize
            font.weight: Font.DemiBold
            font.letterSpacing: AppTheme.appBarTitleSpacing
            color: AppTheme.current.appBarForeground
        }

        Row {
            id: extra

            Layout.fillHeight: true
        }

        ToolButton {
            id: forwardButton

            objectName: "appBarForward"
            visible: bar.hasForward
            enabled: bar.forwardEnabled
            contentItem: AppIcon {
                name: "chevronRight"
                size: 26
                color: AppTheme.current.appBarForeground
                opacity: bar.forwardEnabled ? 1 : 0.24
            }
            ToolTip.text: bar.forwardTooltip
            ToolTip.visible: hovered && bar.forwardTooltip.length > 0
            ToolTip.delay: AppTheme.tooltipDelay
            onClicked: bar.forwardRequested()
        }

        Item {
            Layout.preferredWidth: 4
        }
    }
}
