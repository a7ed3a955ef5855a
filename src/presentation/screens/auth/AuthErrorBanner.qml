pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The stored account failure, word for word, in red above the form.
Rectangle {
    id: banner

    property string text

    implicitHeight: row.implicitHeight + 24
    radius: 10
    color: "#FDECEA"
    border.color: "#F5C2C0"
    border.width: 1

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignTop
            name: "errorOutline"
            size: 20
            color: AppTheme.failure
        }

        Label {
            objectName: "authErrorText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: banner.text
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: "#B71C1C"
        }
    }
}
