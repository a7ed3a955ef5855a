pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillbrook.App

// A dialog's main action: an icon and its text on the theme's primary colour, dimmed while it
// is disabled; with `busy` a small spinner takes the icon's place.
Button {
    id: button

    // A name of DocumentIconOutlines or of the shared icons.
    property string glyph
    property bool busy: false
    readonly property color ink: AppTheme.current.onPrimary

    leftPadding: 16
    rightPadding: 16
    font.weight: Font.DemiBold

    background: Rectangle {
        implicitWidth: 88
        implicitHeight: 40
        radius: AppTheme.buttonRadius
        color: AppTheme.current.primary
        opacity: button.enabled ? (button.down ? 0.85 : 1) : 0.45
    }

    contentItem: Row {
        spacing: 8

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18

            DocumentIcon {
                visible: !button.busy
                anchors.centerIn: parent
                glyph: button.glyph
                size: 18
                color: button.ink
            }

            BusyIndicator {
                objectName: button.objectName + "Spinner"
                visible: button.busy
                running: visible
                anchors.centerIn: parent
                width: 24
                height: 24
                Material.accent: button.ink
            }
        }

        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            textFormat: Text.PlainText
            font: button.font
            color: button.ink
        }
    }
}
