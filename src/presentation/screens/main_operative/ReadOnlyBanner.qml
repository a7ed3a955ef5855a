pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Quillbrook.App

// The strip that tells an archived project cannot be changed.
Rectangle {
    id: banner

    objectName: "readOnlyBanner"
    implicitHeight: 40
    color: "#0D47A1"

    Row {
        anchors.centerIn: parent
        spacing: 8

        MainScreenIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: "lock"
            size: 18
            color: "white"
        }

        Label {
            objectName: "readOnlyBannerText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, banner.width - 58)
            text: Tr.readOnlyArchived
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.Medium
            color: "white"
        }
    }
}
