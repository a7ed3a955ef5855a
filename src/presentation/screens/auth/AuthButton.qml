pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The filled button across an account card, 48 pixels high; while `working` it is disabled and
// shows a small white spinner in place of its text.
Button {
    id: button

    property color fill: "#1565C0"
    property bool working: false

    implicitHeight: 48
    topInset: 0
    bottomInset: 0
    enabled: !working

    contentItem: Item {
        implicitHeight: 24

        Label {
            anchors.centerIn: parent
            visible: !button.working
            text: button.text
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.buttonTextSize
            font.weight: Font.DemiBold
            color: "white"
        }

        BusyIndicator {
            objectName: "authButtonSpinner"
            anchors.centerIn: parent
            visible: button.working
            running: visible
            width: 22
            height: 22
            Material.accent: "white"
        }
    }

    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: button.working ? Qt.lighter(button.fill, 1.25)
                              : button.down ? Qt.darker(button.fill, 1.15) : button.fill
    }
}
