pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// What the home page shows when its load failed: the failure and a way to try again.
ColumnLayout {
    id: failure

    // The failure's text, as the controller words it.
    property string error

    signal retryRequested

    spacing: 12

    AppIcon {
        Layout.alignment: Qt.AlignHCenter
        name: "errorOutline"
        size: 40
        color: AppTheme.failure
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: Tr.errorOccurred
        textFormat: Text.PlainText
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: AppTheme.current.strongText
    }

    Label {
        objectName: "welcomeLoadError"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: failure.error
        textFormat: Text.PlainText
        color: AppTheme.current.fieldLabel
    }

    Button {
        objectName: "welcomeRetry"
        Layout.alignment: Qt.AlignHCenter
        text: Tr.retry
        highlighted: true
        onClicked: failure.retryRequested()
    }
}
