pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The title of a section of the settings panel, in capitals.
Label {
    width: parent ? parent.width : implicitWidth
    leftPadding: 16
    rightPadding: 16
    topPadding: 16
    bottomPadding: 6
    textFormat: Text.PlainText
    font.capitalization: Font.AllUppercase
    font.pixelSize: 12
    font.weight: Font.Bold
    font.letterSpacing: 1
    color: "#F2FFFFFF"
}
