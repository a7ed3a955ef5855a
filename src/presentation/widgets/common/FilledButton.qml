pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Quillbrook.App

// A dialog's filled confirm button: its label in white, or near-black where white would not
// read on the fill.
Button {
    id: button

    property color fill: AppTheme.seed

    highlighted: true
    Material.accent: button.fill
    Material.background: button.fill

    contentItem: Label {
        text: button.text
        textFormat: Text.PlainText
        font: button.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: AppTheme.textOn(button.fill)
    }
}
