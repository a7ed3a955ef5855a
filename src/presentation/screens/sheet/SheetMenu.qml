pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// The sheet's menu: as wide as its longest line, kept inside the window, and scrolling when
// the window is lower than the menu.
Menu {
    id: menu

    required property SheetMenuModel entries
    property real fullWidth: 0

    signal chosen(string value)

    // What the lines ask for, once they are built.
    function measure() {
        let widest = 0
        for (let i = 0; i < menu.count; ++i) {
            const line = menu.itemAt(i)
            if (line) {
                widest = Math.max(widest, line.implicitWidth)
            }
        }
        menu.fullWidth = widest + menu.leftPadding + menu.rightPadding
    }

    objectName: "sheetMenuPopup"
    margins: 8
    width: Math.min(Math.max(menu.fullWidth, 200),
                    (Overlay.overlay ? Overlay.overlay.width : 1000) - 2 * menu.margins)
    onAboutToShow: menu.measure()

    // Drawn here: the style's shadowed background does not show under every renderer.
    background: Rectangle {
        implicitWidth: 200
        radius: 4
        color: AppTheme.current.surface
        border.width: 1
        border.color: AppTheme.current.border
    }

    Instantiator {
        model: menu.entries
        delegate: SheetMenuEntry {
            onTriggered: menu.chosen(value)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
