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

    // The entry chosen, acted on once the menu has closed: while the menu fades out, the entries
    // under the pointer still take the keyboard focus, and the menu then hands it to the
    // window, away from a field that the entry had shown and focused.
    property string chosenValue

    signal chosen(string value)

    objectName: "sheetMenuPopup"

    onClosed: {
        const value = menu.chosenValue
        menu.chosenValue = ""
        if (value.length > 0) {
            menu.chosen(value)
        }
    }

    Instantiator {
        model: menu.entries
        delegate: SheetMenuEntry {
            onTriggered: menu.chosenValue = value
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object)
        onObjectRemoved: (index, object) => menu.removeItem(object)
    }
}
