pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A block of the project header: its title over a blue rule, then its rows, each a label in a
// 130-pixel box and its value.
ColumnLayout {
    id: block

    property string title
    property var rows

    objectName: "previewInfoBlock"
    spacing: 0

    Label {
        objectName: "previewInfoTitle"
        Layout.fillWidth: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 6
        bottomPadding: 6
        text: block.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: Font.Bold
        font.letterSpacing: 1
        color: "#0D47A1"
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        Layout.bottomMargin: 8
        color: "#1565C0"
    }
    Repeater {
        model: block.rows

        delegate: RowLayout {
            id: row

            required property string label
            required property string value

            objectName: "previewInfoRow"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.bottomMargin: 5
            spacing: 0

            Label {
                Layout.preferredWidth: 130
                Layout.alignment: Qt.AlignTop
                text: row.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: "#616161"
            }
            Label {
                Layout.fillWidth: true
                text: row.value
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: "#212121"
            }
        }
    }
}
