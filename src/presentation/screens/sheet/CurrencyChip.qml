pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material

// One currency of the switch: white with dark blue text when it is the active one.
AbstractButton {
    id: chip

    property string label
    property bool selected: false

    implicitHeight: 24
    implicitWidth: text.implicitWidth + 14

    background: Rectangle {
        radius: 12
        color: chip.selected ? "white" : "#1FFFFFFF"

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }

    contentItem: Item {
        Label {
            id: text

            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Bold
            color: chip.selected ? "#0D47A1" : "white"

            Behavior on color {
                ColorAnimation {
                    duration: 200
                }
            }
        }
    }
}
