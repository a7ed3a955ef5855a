pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The takeoff PDF's cover without its generated line: the title box and the project, client
// and technician blocks, on paper.
Rectangle {
    id: header

    property PreviewController controller

    implicitHeight: content.implicitHeight + 32
    radius: 4
    color: "white"

    ColumnLayout {
        id: content

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: titles.implicitHeight + 40
            radius: 4
            color: "#1565C0"

            ColumnLayout {
                id: titles

                x: 20
                y: 20
                width: parent.width - 40
                spacing: 6

                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Tr.exportDocTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: "white"
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Tr.exportAppName
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    // As faint as reads at 4.5:1 on the title box's blue.
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
        }
        PreviewInfoBlock {
            Layout.fillWidth: true
            Layout.topMargin: 20
            title: Tr.exportProject
            rows: header.controller.projectRows
        }
        PreviewInfoBlock {
            Layout.fillWidth: true
            Layout.topMargin: 16
            title: Tr.exportClient
            rows: header.controller.clientRows
        }
        PreviewInfoBlock {
            Layout.fillWidth: true
            Layout.topMargin: 16
            title: Tr.exportTechnician
            rows: header.controller.technicianRows
        }
    }
}
