pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// The stored templates, newest first: a tap loads one, its red button deletes it.
Dialog {
    id: dialog

    // {templateId, name, countText} for each template.
    property var templates: []

    signal chosen(string templateId)
    signal deleteRequested(string templateId, string name)

    objectName: "loadTemplateDialog"
    title: Tr.loadTemplate
    modal: true
    padding: 0
    topPadding: 8
    bottomPadding: 8
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 48 : 400, 400)

    background: Rectangle {
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    header: DialogTitle {
        text: dialog.title
    }

    ListView {
        implicitHeight: Math.min(contentHeight,
                                 (Overlay.overlay ? Overlay.overlay.height : 600) * 0.6)
        width: parent.width
        clip: true
        model: dialog.templates
        boundsBehavior: Flickable.StopAtBounds

        delegate: ItemDelegate {
            id: option

            required property var modelData

            objectName: "templateOption"
            width: ListView.view.width
            leftPadding: 24
            rightPadding: 8
            onClicked: {
                dialog.close()
                dialog.chosen(option.modelData.templateId)
            }

            contentItem: RowLayout {
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        Layout.fillWidth: true
                        text: option.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.weight: Font.Medium
                        color: AppTheme.current.strongText
                    }

                    Label {
                        Layout.fillWidth: true
                        text: option.modelData.countText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: AppTheme.legible("#9E9E9E", AppTheme.current.surface)
                    }
                }

                ToolButton {
                    objectName: "templateDelete"
                    implicitWidth: 40
                    implicitHeight: 40
                    padding: 0
                    Accessible.name: Tr["delete"]
                    contentItem: Item {
                        SheetIcon {
                            anchors.centerIn: parent
                            glyph: "trash"
                            size: 22
                            color: AppTheme.failure
                        }
                    }
                    onClicked: {
                        dialog.close()
                        dialog.deleteRequested(option.modelData.templateId, option.modelData.name)
                    }
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "loadTemplateCancel"
            text: Tr.cancel
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
