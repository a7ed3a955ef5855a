pragma ComponentBehavior: Bound

import QtQuick

// Where a dragged price-list item would land: a teal bar with a soft glow.
Item {
    implicitHeight: 14

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 16
        height: 14
        radius: 7
        color: "#33009688"
    }

    Rectangle {
        anchors.centerIn: parent
        width: parent.width - 24
        height: 6
        radius: 3
        color: "#009688"
    }
}
