pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// The sheet's menu, one line for each entry of its model; it scrolls when the window is lower
// than the menu.
AppMenu {
    id: menu

    required property SheetMenuModel entries

    signal chosen(string value)

    objectName: "sheetMenuPopup"

    Instantiator {
        model: menu.entries
        delegate: SheetMenuEntry {
            onTriggered: menu.chosen(value)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
