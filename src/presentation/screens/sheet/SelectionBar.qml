pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// In place of the toolbar while rows are being selected: leave, the count, select all, delete.
Item {
    id: bar

    required property ComputationTableController controller

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        spacing: 4

        SheetToolButton {
            objectName: "selectionClose"
            glyph: "close"
            onClicked: bar.controller.selectionMode = false
        }

        Label {
            objectName: "selectionCount"
            Layout.fillWidth: true
            text: bar.controller.selectedText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }

        SheetToolButton {
            objectName: "selectionAll"
            glyph: bar.controller.rows.allShownSelected ? "deselect" : "selectAll"
            tip: bar.controller.rows.allShownSelected ? Tr.deselectAll : Tr.selectAll
            onClicked: bar.controller.rows.toggleSelectShown()
        }

        // Filled in red with its own label and icon: the style's highlighted button draws its
        // label in an ink of its own choosing, too faint on the red, and its filled background
        // does not show under every renderer.
        Button {
            id: deleteButton

            readonly property color ink: deleteButton.enabled ? AppTheme.textOn(AppTheme.failure)
                                                              : deleteButton.Material.hintTextColor

            objectName: "selectionDelete"
            enabled: bar.controller.rows.selectedCount > 0
            text: Tr["delete"]
            onClicked: bulkDialog.open()

            background: Rectangle {
                implicitHeight: 36
                y: (deleteButton.height - height) / 2
                height: 36
                radius: AppTheme.buttonRadius
                color: !deleteButton.enabled ? deleteButton.Material.buttonDisabledColor
                     : deleteButton.down ? Qt.darker(AppTheme.failure, 1.15)
                     : AppTheme.failure
            }

            contentItem: Item {
                implicitWidth: deleteRow.implicitWidth
                implicitHeight: deleteRow.implicitHeight

                RowLayout {
                    id: deleteRow

                    anchors.centerIn: parent
                    spacing: 6

                    SheetIcon {
                        objectName: "selectionDeleteIcon"
                        glyph: "trash"
                        size: 18
                        color: deleteButton.ink
                    }

                    Label {
                        text: deleteButton.text
                        textFormat: Text.PlainText
                        font: deleteButton.font
                        color: deleteButton.ink
                    }
                }
            }
        }
    }

    SheetConfirmDialog {
        id: bulkDialog

        objectName: "bulkDeleteDialog"
        title: Tr.deleteSelected
        message: bar.controller.selectedText
        onAnswered: yes => {
            if (yes) {
                bar.controller.bulkDelete()
            }
        }
    }
}
