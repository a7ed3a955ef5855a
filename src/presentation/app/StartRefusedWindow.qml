pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The small window of a start that ends without opening the store: it says why, and closing it
// ends the start.
ApplicationWindow {
    id: window

    required property string message
    required property string closeText

    width: 440
    height: 200
    visible: true
    title: "Quillbrook Pro"
    color: AppTheme.current.scaffold

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.accent: AppTheme.current.primary

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            objectName: "startRefusedMessage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: window.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: AppTheme.current.strongText
        }
        Button {
            objectName: "startRefusedClose"
            Layout.alignment: Qt.AlignRight
            text: window.closeText
            highlighted: true
            onClicked: window.close()
        }
    }
}
