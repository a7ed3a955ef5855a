pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One entry of the bin, under its group's header when it opens the group. Outside the
// selection mode it has its restore and delete buttons; in it, a checkbox, and a tap toggles it.
Item {
    id: tile

    required property string key
    required property bool isProject
    required property string title
    required property string kindText
    required property string fromProjectText
    required property string deletedText
    required property bool selected
    required property bool firstOfGroup
    required property string groupTitle
    required property int groupCount
    property bool selectionMode: false

    signal toggleRequested(string key)
    signal selectionRequested(string key)
    signal restoreRequested(string key)
    signal deleteRequested(string key)

    objectName: "binTile_" + tile.key
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 8

        RowLayout {
            objectName: "binGroupHeader"
            Layout.topMargin: 8
            visible: tile.firstOfGroup
            spacing: 8

            Label {
                text: tile.groupTitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 1
                color: AppTheme.current.fieldLabel
            }

            Rectangle {
                implicitWidth: Math.max(20, countLabel.implicitWidth + 10)
                implicitHeight: 18
                radius: 9
                color: Qt.alpha(AppTheme.current.fieldLabel, 0.15)

                Label {
                    id: countLabel

                    objectName: "binGroupCount"
                    anchors.centerIn: parent
                    text: tile.groupCount
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: AppTheme.current.fieldLabel
                }
            }
        }

        AbstractButton {
            id: card

            Layout.fillWidth: true
            Layout.bottomMargin: 8
            hoverEnabled: true
            padding: 12
            onClicked: {
                if (tile.selectionMode) {
                    tile.toggleRequested(tile.key)
                }
            }
            onPressAndHold: tile.selectionRequested(tile.key)

            background: Rectangle {
                radius: 12
                color: AppTheme.current.surface
                border.width: tile.selected ? 1.5 : 1
                border.color: tile.selected ? "#1565C0" : (AppTheme.dark ? "#3A3F47" : "#E5E7EB")
            }

            contentItem: RowLayout {
                spacing: 12

                CheckBox {
                    objectName: "binTileCheck"
                    visible: tile.selectionMode
                    checked: tile.selected
                    padding: 0
                    onClicked: tile.toggleRequested(tile.key)
                }

                Rectangle {
                    visible: !tile.selectionMode
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 8
                    color: Qt.alpha(AppTheme.failure, 0.08)

                    AppIcon {
                        anchors.centerIn: parent
                        name: tile.isProject ? "folder" : "tableRows"
                        size: 20
                        color: AppTheme.failure
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        objectName: "binTileTitle"
                        Layout.fillWidth: true
                        text: tile.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: AppTheme.current.strongText
                    }

                    Label {
                        objectName: "binTileKind"
                        Layout.fillWidth: true
                        text: tile.kindText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppTheme.current.fieldLabel
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        visible: tile.fromProjectText.length > 0
                        spacing: 4

                        AppIcon {
                            name: "folder"
                            size: 12
                            color: AppTheme.current.fieldLabel
                        }

                        Label {
                            Layout.fillWidth: true
                            text: tile.fromProjectText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 12
                            color: AppTheme.current.fieldLabel
                        }
                    }

                    Label {
                        Layout.fillWidth: true
                        text: tile.deletedText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppTheme.current.fieldLabel
                    }
                }

                ProjectCardAction {
                    objectName: "binTileRestore"
                    visible: !tile.selectionMode
                    iconName: "restore"
                    tip: Tr.restoreItem
                    tint: "#1565C0"
                    onClicked: tile.restoreRequested(tile.key)
                }

                ProjectCardAction {
                    objectName: "binTileDelete"
                    visible: !tile.selectionMode
                    iconName: "deleteForever"
                    tip: Tr.permanentDelete
                    tint: AppTheme.failure
                    onClicked: tile.deleteRequested(tile.key)
                }
            }
        }
    }
}
