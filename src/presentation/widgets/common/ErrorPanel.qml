pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// Shown in place of a view that failed to load; the rest of the window keeps working. It
// tells nothing about the failure itself.
Item {
    id: panel

    implicitWidth: column.implicitWidth + 32
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column

        anchors.centerIn: parent
        width: Math.min(implicitWidth, panel.width - 32)
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "errorOutline"
            size: 48
            color: AppTheme.failure
            opacity: 0.5
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            objectName: "errorPanelText"
            text: "Something went wrong"
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: "#6B7280"
        }
    }
}
