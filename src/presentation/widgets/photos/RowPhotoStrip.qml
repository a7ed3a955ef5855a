pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import Quillbrook.App

// The photos of one row: an add tile, then the thumbnails (or "No photos"). A tap on a
// thumbnail enlarges it, a long press asks to delete it.
Item {
    id: strip

    property string rowId
    // The colour around the strip, which the thumbnails' rounded corners take.
    property color backgroundColor: AppTheme.current.surface
    readonly property alias controller: controller

    readonly property int tileSize: 50

    // Asks before deleting the photo; only "Delete" deletes.
    function confirmDelete(photoId) {
        deleteDialog.photoId = photoId
        deleteDialog.open()
    }

    objectName: "rowPhotoStrip"
    implicitHeight: 56
    implicitWidth: 320

    RowPhotoStripController {
        id: controller

        rowId: strip.rowId
        context: strip
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8

        AbstractButton {
            id: addTile

            objectName: "photoAddTile"
            Layout.preferredWidth: strip.tileSize
            Layout.preferredHeight: strip.tileSize
            Layout.alignment: Qt.AlignVCenter
            padding: 0
            enabled: !controller.busy

            background: Rectangle {
                radius: 8
                color: addTile.down ? AppTheme.current.fieldFill : "transparent"
                border.width: 1
                border.color: AppTheme.current.border
            }

            contentItem: Column {
                spacing: 1
                topPadding: 6

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "addPhoto"
                    size: 20
                    color: AppTheme.current.primary
                }

                Label {
                    width: addTile.width - 4
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: Tr.photo
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: AppTheme.current.primary
                }
            }

            onClicked: sourceSheet.offer(controller.cameraAvailable())
        }

        Label {
            objectName: "photoStripEmpty"
            visible: !controller.hasPhotos
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: Tr.noPhotos
            textFormat: Text.PlainText
            color: AppTheme.current.fieldHint
        }

        ListView {
            id: thumbnails

            objectName: "photoThumbnails"
            visible: controller.hasPhotos
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: controller.photos

            delegate: AbstractButton {
                id: thumbnail

                required property string photoId
                required property url fileUrl
                required property bool fileExists
                readonly property bool broken: !fileExists || image.status === Image.Error

                objectName: "photoThumbnail"
                y: (thumbnails.height - height) / 2
                width: strip.tileSize
                height: strip.tileSize
                padding: 0

                background: Rectangle {
                    color: AppTheme.current.fieldFill
                    radius: 8
                }

                contentItem: Item {
                    Image {
                        id: image

                        anchors.fill: parent
                        visible: !thumbnail.broken
                        source: thumbnail.fileExists ? thumbnail.fileUrl : ""
                        // Decoded at the size shown, away from the user-interface thread.
                        sourceSize: Qt.size(strip.tileSize * Screen.devicePixelRatio,
                                            strip.tileSize * Screen.devicePixelRatio)
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        cache: false
                    }

                    AppIcon {
                        objectName: "photoBroken"
                        anchors.centerIn: parent
                        visible: thumbnail.broken
                        name: "brokenImage"
                        size: 24
                        color: AppTheme.current.fieldHint
                    }

                    RoundedCorners {
                        anchors.fill: parent
                        color: strip.backgroundColor
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: AppTheme.current.border
                    }
                }

                onClicked: fullView.showPhoto(thumbnail.photoId, thumbnail.fileUrl, thumbnail.broken)
                onPressAndHold: strip.confirmDelete(thumbnail.photoId)
            }
        }
    }

    // Where the new photo comes from: the camera, when there is one, or an image file.
    Drawer {
        id: sourceSheet

        property bool withCamera: false

        function offer(camera) {
            withCamera = camera
            open()
        }

        objectName: "photoSourceSheet"
        parent: Overlay.overlay
        edge: Qt.BottomEdge
        width: parent ? parent.width : strip.width
        height: sourceColumn.implicitHeight + 16
        modal: true

        Column {
            id: sourceColumn

            width: parent.width
            topPadding: 8

            ItemDelegate {
                objectName: "photoTakeEntry"
                visible: sourceSheet.withCamera
                width: parent.width
                text: Tr.takePhoto
                icon.source: ""
                leftPadding: 56

                AppIcon {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    name: "camera"
                    color: AppTheme.current.strongText
                }

                onClicked: {
                    sourceSheet.close()
                    controller.pick(true)
                }
            }

            ItemDelegate {
                objectName: "photoGalleryEntry"
                width: parent.width
                text: Tr.fromGallery
                leftPadding: 56

                AppIcon {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    name: "photoLibrary"
                    color: AppTheme.current.strongText
                }

                onClicked: {
                    sourceSheet.close()
                    controller.pick(false)
                }
            }
        }
    }

    RowPhotoView {
        id: fullView

        parent: Overlay.overlay
        onDeleteRequested: photoId => strip.confirmDelete(photoId)
    }

    ConfirmActionDialog {
        id: deleteDialog

        property string photoId

        objectName: "photoDeleteDialog"
        parent: Overlay.overlay
        title: Tr.deletePhoto
        cancelLabel: Tr.cancel
        confirmLabel: Tr["delete"]
        onAnswered: answer => {
            if (answer === true) {
                controller.deletePhoto(deleteDialog.photoId)
            }
        }
    }
}
