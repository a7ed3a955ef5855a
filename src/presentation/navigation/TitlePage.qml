pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The gate's first page until the sign-in and home screens exist: the application's title.
Page {
    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        spacing: 8

        Label {
            objectName: "titlePageTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.appTitle
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.appSubtitle
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: AppTheme.current.fieldLabel
        }
    }
}
