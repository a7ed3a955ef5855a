pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The open-file dialog, inside the window at every size: the folder shown, the way up and
// home, and its folders and the files of the extensions asked for. A tap on a folder opens it;
// a tap on a file picks it and a second one, a double-click, or "Open", gives it. The second
// click of a double-click on a folder lands in the folder just opened and does nothing there.
// `answered` carries the path given, or "" when the dialog was closed without a file.
Dialog {
    id: picker

    property string startFolder
    property var extensions
    property string answer: ""
    readonly property alias controller: controller
    // Below this width a line puts its size and date under the name instead of beside it.
    readonly property int columnsWidth: 460
    readonly property color grey: AppTheme.legible("#6B7280", AppTheme.current.surface)

    signal answered(string path)

    function ask() {
        answer = ""
        controller.start(startFolder, extensions)
        open()
    }

    function give(path) {
        if (path.length > 0) {
            answer = path
            close()
        }
    }

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(600, (parent ? parent.width : 600) - 32)
    height: Math.min(560, (parent ? parent.height : 560) - 32)
    padding: 0
    topPadding: 0
    bottomPadding: 0
    Material.background: AppTheme.current.surface
    Material.elevation: 0

    // Named as the dialog is: the popup itself is no item that a search of the window meets.
    background: Rectangle {
        objectName: "filePicker"
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    onClosed: picker.answered(picker.answer)

    FilePickerController {
        id: controller
    }

    // Opened over the import dialog, which is modal too, the list would not take the wheel.
    ListWheelRoute {
        list: list
        active: picker.opened
    }

    header: ColumnLayout {
        spacing: 4

        DialogTitle {
            Layout.fillWidth: true
            text: Tr.filePickerTitle
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 16
            spacing: 0

            FilePickerToolButton {
                objectName: "filePickerUp"
                enabled: controller.canGoUp
                glyph: "arrowUpward"
                tip: Tr.filePickerUp
                iconColor: enabled ? AppTheme.current.strongText : picker.grey
                onClicked: controller.goUp()
            }

            FilePickerToolButton {
                objectName: "filePickerHome"
                glyph: "home"
                tip: Tr.filePickerHome
                iconColor: AppTheme.current.strongText
                onClicked: controller.goHome()
            }

            // The end of a long path is where the user is: the middle gives way.
            Label {
                objectName: "filePickerFolder"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                text: controller.folderText
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: AppTheme.current.strongText
            }
        }

        Label {
            objectName: "filePickerFilter"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 4
            text: controller.filterText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: picker.grey
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTheme.current.divider
        }
    }

    contentItem: Item {
        Label {
            objectName: "filePickerEmpty"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: controller.emptyText.length > 0
            text: controller.emptyText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: picker.grey
        }

        BusyIndicator {
            objectName: "filePickerListing"
            anchors.centerIn: parent
            visible: controller.listing
            running: visible
        }

        ListView {
            id: list

            objectName: "filePickerList"
            anchors.fill: parent
            clip: true
            model: controller.entries
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: ItemDelegate {
                id: line

                required property int index
                required property string name
                required property bool isFolder
                required property string sizeText
                required property string dateText
                readonly property bool columns: width >= picker.columnsWidth

                objectName: "filePickerEntry_" + name
                width: ListView.view.width
                highlighted: index === controller.selectedIndex
                leftPadding: 24
                rightPadding: 24
                onClicked: {
                    if (line.isFolder) {
                        controller.activate(line.index)
                    } else if (line.highlighted) {
                        picker.give(controller.activate(line.index))
                    } else {
                        controller.select(line.index)
                    }
                }
                // Only the file that the first click picked: after a folder opened, the second
                // click meets a line of the new folder that no click picked.
                onDoubleClicked: {
                    if (!line.isFolder && line.highlighted) {
                        picker.give(controller.activate(line.index))
                    }
                }

                contentItem: RowLayout {
                    spacing: 12

                    DocumentIcon {
                        Layout.alignment: Qt.AlignVCenter
                        glyph: line.isFolder ? "folder" : "document"
                        size: 20
                        color: line.isFolder ? AppTheme.current.primary : picker.grey
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        // Names come from the disk: shown as they are, never as markup.
                        Label {
                            objectName: "filePickerName"
                            Layout.fillWidth: true
                            text: line.name
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            color: AppTheme.current.strongText
                        }

                        Label {
                            objectName: "filePickerDetails"
                            Layout.fillWidth: true
                            visible: !line.columns
                            text: line.sizeText.length > 0 ? line.sizeText + "  ·  " + line.dateText
                                                           : line.dateText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: picker.grey
                        }
                    }

                    Label {
                        objectName: "filePickerSize"
                        Layout.preferredWidth: 80
                        visible: line.columns
                        text: line.sizeText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignRight
                        font.pixelSize: 12
                        color: picker.grey
                    }

                    Label {
                        objectName: "filePickerDate"
                        Layout.preferredWidth: 130
                        visible: line.columns
                        text: line.dateText
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignRight
                        font.pixelSize: 12
                        color: picker.grey
                    }
                }
            }
        }
    }

    // The confirming button last, as Material dialogs place it.
    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }

        Button {
            objectName: "filePickerCancel"
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: Tr.cancel
            flat: true
            onClicked: picker.close()
        }

        Button {
            objectName: "filePickerOpen"
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            Layout.rightMargin: 16
            text: Tr.filePickerOpen
            enabled: controller.canOpen
            highlighted: true
            onClicked: picker.give(controller.pickedPath())
        }
    }
}
