pragma ComponentBehavior: Bound

import QtQuick

// The thin line between the sections of the settings panel.
Item {
    width: parent ? parent.width : 0
    height: 17

    Rectangle {
        x: 16
        width: parent.width - 32
        height: 1
        anchors.verticalCenter: parent.verticalCenter
        color: "#26FFFFFF"
    }
}
