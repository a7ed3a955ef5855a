pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillbrook.App

// One photo enlarged to fit the window, with a close button and a delete button.
Dialog {
    id: view

    property string photoId
    property url fileUrl
    property bool broken: false

    // The delete button was used: the view has closed and the strip asks to confirm.
    signal deleteRequested(string photoId)

    function showPhoto(id, url, isBroken) {
        photoId = id
        fileUrl = url
        broken = isBroken
        open()
    }

    objectName: "photoFullView"
    modal: true
    padding: 0
    anchors.centerIn: parent
    width: parent ? parent.width - 48 : 400
    height: parent ? parent.height - 48 : 400
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Item {}

    Image {
        id: photo

        anchors.fill: parent
        visible: !view.broken
        source: view.visible && !view.broken ? view.fileUrl : ""
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: false
    }

    AppIcon {
        anchors.centerIn: parent
        visible: view.broken || photo.status === Image.Error
        name: "brokenImage"
        size: 64
        color: "white"
    }

    RoundButton {
        objectName: "photoCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        Material.background: Qt.rgba(0, 0, 0, 0.55)

        AppIcon {
            anchors.centerIn: parent
            name: "close"
            size: 20
            color: "white"
        }

        onClicked: view.close()
    }

    RoundButton {
        objectName: "photoDeleteButton"
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.margins: 8
        Material.background: AppTheme.failure

        AppIcon {
            anchors.centerIn: parent
            name: "delete"
            size: 20
            color: "white"
        }

        onClicked: {
            view.close()
            view.deleteRequested(view.photoId)
        }
    }
}
