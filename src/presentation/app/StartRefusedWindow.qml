pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The small window of a start that ends without opening the store: it says why, and closing it
// ends the start. It grows with its message, which may name long paths.
ApplicationWindow {
    id: window

    required property string message
    required property string closeText

    width: 520
    height: Math.max(200, content.implicitHeight + 2 * content.anchors.margins)
    visible: true
    title: "Quillbrook Pro"
    color: AppTheme.current.scaffold

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.accent: AppTheme.current.primary

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            objectName: "startRefusedMessage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: window.message
            textFormat: Text.PlainText
            // A path is one long word: it breaks where the line ends.
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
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
