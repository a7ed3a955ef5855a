pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The picker of one day: the selected day as a title, the month with its arrows, the days of
// the month in a grid; days outside the picker's range are dimmed and cannot be chosen.
// Confirm gives the selected day; cancel, escape or a tap outside change nothing.
Dialog {
    id: dialog

    required property DatePickerState picker

    signal confirmed

    function openAt(isoDate) {
        dialog.picker.startAt(isoDate)
        dialog.open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(360, (parent ? parent.width : 360) - 32)
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: AppTheme.dialogRadius
        color: AppTheme.current.surface
    }

    header: Label {
        objectName: dialog.objectName + "Title"
        padding: 20
        bottomPadding: 4
        text: dialog.picker.selectedLabel
        textFormat: Text.PlainText
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: AppTheme.current.strongText
        // The whole day reads on every width ("Thursday, December 17, 2026"): a long one
        // takes a second line.
        wrapMode: Text.Wrap
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            ToolButton {
                objectName: dialog.objectName + "Previous"
                enabled: dialog.picker.canShowPrevious
                contentItem: AppIcon {
                    name: "chevronLeft"
                    size: 22
                    color: AppTheme.current.strongText
                    opacity: parent.enabled ? 1 : 0.3
                }
                onClicked: dialog.picker.showPrevious()
            }

            Label {
                objectName: dialog.objectName + "Month"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: dialog.picker.monthTitle
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            ToolButton {
                objectName: dialog.objectName + "Next"
                enabled: dialog.picker.canShowNext
                contentItem: AppIcon {
                    name: "chevronRight"
                    size: 22
                    color: AppTheme.current.strongText
                    opacity: parent.enabled ? 1 : 0.3
                }
                onClicked: dialog.picker.showNext()
            }
        }

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: dialog.picker.locale
            delegate: Label {
                required property string shortName

                text: shortName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: AppTheme.current.fieldLabel
            }
        }

        DayGrid {
            Layout.fillWidth: true
            picker: dialog.picker
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: dialog.objectName + "Cancel"
            flat: true
            text: Tr.cancel
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }

        Button {
            objectName: dialog.objectName + "Confirm"
            flat: true
            text: Tr.confirm
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: dialog.confirmed()
}
