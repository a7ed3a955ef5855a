pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// The strip between the sheet and the module panel. Dragging it sideways gives the panel the
// window's width to the right of the pointer, within the limits the panel's share keeps.
Item {
    id: divider

    // True from the press on the strip until its release; the strip is then tinted.
    readonly property bool dragging: area.pressed

    objectName: "panelDivider"
    implicitWidth: 8

    Rectangle {
        anchors.fill: parent
        color: divider.dragging ? (AppTheme.current.dark ? "#1E3A5F" : "#BBDEFB")
                                : (AppTheme.current.dark ? "#1F2937" : "#EEEEEE")
    }

    Rectangle {
        objectName: "panelDividerGrip"
        anchors.centerIn: parent
        width: 4
        height: 32
        radius: 2
        color: divider.dragging ? (AppTheme.current.dark ? "#64B5F6" : "#1976D2")
                                : (AppTheme.current.dark ? "#4B5563" : "#BDBDBD")
    }

    MouseArea {
        id: area

        anchors.fill: parent
        cursorShape: Qt.SplitHCursor
        preventStealing: true
        onPositionChanged: mouse => {
            const inWindow = divider.mapToItem(null, mouse.x, mouse.y)
            AppContainer.panelFractionProvider.setFromPointer(inWindow.x, divider.Window.width)
        }
    }
}
