pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

ApplicationWindow {
    id: window

    width: 1200
    height: 800
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: qsTr("Quillbrook")

    Material.theme: Material.System

    Page {
        anchors.fill: parent

        Label {
            anchors.centerIn: parent
            text: window.title
            textFormat: Text.PlainText
            font.pixelSize: 32
        }
    }
}
