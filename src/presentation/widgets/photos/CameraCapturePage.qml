pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtMultimedia
import Quillbrook.App

// The camera's page over the whole window: what the camera sees, a shutter and a cancel
// button. Built by the camera's image source for one capture; Escape cancels as well.
Popup {
    id: page

    required property CameraCapture capture

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: "black"
    }

    onClosed: page.capture.cancel()

    Connections {
        target: page.capture

        function onFinished() {
            page.close()
        }
    }

    VideoOutput {
        id: viewfinder

        objectName: "cameraViewfinder"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit

        Component.onCompleted: page.capture.attachViewfinder(viewfinder)
    }

    Label {
        objectName: "cameraStarting"
        anchors.centerIn: parent
        visible: !page.capture.ready
        text: Tr.cameraStarting
        textFormat: Text.PlainText
        color: "white"
    }

    // The controls sit on a dark band at the bottom, readable over any picture.
    Rectangle {
        id: controls

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 112
        color: Qt.rgba(0, 0, 0, 0.55)

        Button {
            objectName: "cameraCancel"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: Tr.cancel
            Material.foreground: "white"

            onClicked: page.capture.cancel()
        }

        AbstractButton {
            id: shutter

            objectName: "cameraShutter"
            anchors.centerIn: parent
            width: 72
            height: 72
            enabled: page.capture.ready
            Accessible.name: Tr.takePhoto

            background: Rectangle {
                radius: width / 2
                color: "transparent"
                border.width: 4
                border.color: "white"
                opacity: shutter.enabled ? 1 : 0.4

                Rectangle {
                    anchors.centerIn: parent
                    width: shutter.down ? 50 : 56
                    height: width
                    radius: width / 2
                    color: "white"
                }
            }

            onClicked: page.capture.shoot()
        }
    }
}
