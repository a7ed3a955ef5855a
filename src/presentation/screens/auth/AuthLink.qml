pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A text that acts as a link: bold, underlined while hovered.
Label {
    id: link

    signal clicked

    textFormat: Text.PlainText
    font.pixelSize: 14
    font.weight: Font.DemiBold
    font.underline: area.containsMouse
    color: "#1565C0"

    MouseArea {
        id: area

        anchors.fill: parent
        anchors.margins: -6
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.clicked()
    }
}
