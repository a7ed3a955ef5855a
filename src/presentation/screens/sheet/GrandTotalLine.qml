pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material

// A detail line of the grand total bar: its label and its amount, the added ones in green.
RowLayout {
    id: line

    property string label
    property string amount
    property bool accent: false

    Layout.fillWidth: true
    spacing: 8

    Label {
        Layout.fillWidth: true
        text: line.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 12
        color: "#CCFFFFFF"
    }

    Label {
        text: line.amount
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: line.accent ? "#69F0AE" : "#CCFFFFFF"
    }
}
