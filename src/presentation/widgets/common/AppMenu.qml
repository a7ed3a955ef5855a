pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Quillbrook.App

// The application's menu: as wide as its widest entry, never wider than the window leaves it,
// and always opened inside the window, shifted away from an edge it would cross. An entry is
// shortened only when the window itself is narrower than it.
Menu {
    id: menu

    // The room kept between the menu and the window's edges.
    readonly property int edgeMargin: 8
    readonly property real widestEntry: {
        let widest = 0
        for (let i = 0; i < menu.count; ++i) {
            const entry = menu.itemAt(i)
            if (entry) {
                widest = Math.max(widest, entry.implicitWidth)
            }
        }
        return widest
    }
    readonly property real windowWidth: menu.parent ? menu.parent.Window.width : 0
    readonly property real windowHeight: menu.parent ? menu.parent.Window.height : 0

    margins: menu.edgeMargin
    width: Math.min(menu.widestEntry + menu.leftPadding + menu.rightPadding,
                    Math.max(0, menu.windowWidth - 2 * menu.edgeMargin))
    height: Math.min(menu.implicitHeight, Math.max(0, menu.windowHeight - 2 * menu.edgeMargin))

    // Each opening shows the first entries, wherever the menu was scrolled to when it closed.
    onAboutToShow: menu.contentItem.positionViewAtBeginning()

    // A menu cut by its height scrolls, whatever the window's height.
    contentItem: ListView {
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: contentHeight > height + 1
        clip: true
        currentIndex: menu.currentIndex

        ScrollIndicator.vertical: ScrollIndicator {}
    }

    // Outlined: a menu's shadow does not show under every renderer.
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 48
        color: AppTheme.current.surface
        radius: AppTheme.popupRadius
        border.width: 1
        border.color: AppTheme.current.border
    }
}
