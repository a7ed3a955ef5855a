pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// What a screen shows in place of what it failed to load: the failure, as its controller words
// it, and a way to load again. The screen's name prefixes the names of its text and button.
ColumnLayout {
    id: failure

    property string error
    property string screenName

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
        objectName: failure.screenName + "LoadError"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: failure.error
        textFormat: Text.PlainText
        color: AppTheme.current.fieldLabel
    }

    Button {
        objectName: failure.screenName + "Retry"
        Layout.alignment: Qt.AlignHCenter
        text: Tr.retry
        highlighted: true
        onClicked: failure.retryRequested()
    }
}
