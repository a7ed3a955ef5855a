pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The closing of a period: what it covers, the period, the discount, the withholding, the
// notes and the net payable they give. The confirming button closes it only when the form
// accepts the percents; cancel, escape or a tap outside give nothing.
Dialog {
    id: dialog

    required property SalController controller
    readonly property SalCloseForm form: dialog.controller.form

    signal confirmed

    objectName: "salCloseDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(480, (parent ? parent.width : 480) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 32)
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: AppTheme.dialogRadius
        color: AppTheme.current.surface
    }

    header: RowLayout {
        spacing: 10

        AppIcon {
            Layout.leftMargin: 20
            Layout.topMargin: 20
            name: "receiptLong"
            size: 22
            color: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
        }

        Label {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.rightMargin: 20
            text: Tr.generateSAL
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: AppTheme.dialogTitleSize
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }
    }

    contentItem: Flickable {
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: fields

            width: parent.width
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: covered.implicitHeight + 20
                radius: 8
                color: AppTheme.current.dark ? "#1E3A5F" : "#E3F2FD"

                RowLayout {
                    id: covered

                    anchors.fill: parent
                    anchors.margins: 10

                    Label {
                        Layout.fillWidth: true
                        text: dialog.controller.unpaidRowsText
                        textFormat: Text.PlainText
                        color: AppTheme.current.strongText
                    }

                    Label {
                        objectName: "salCloseAmount"
                        text: dialog.controller.unpaidAmountText
                        textFormat: Text.PlainText
                        font.weight: Font.Bold
                        color: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
                    }
                }
            }

            // The rows the closing covers, at most 120 pixels high.
            Rectangle {
                visible: rows.count > 0
                Layout.fillWidth: true
                implicitHeight: Math.min(120, rows.contentHeight + 12)
                radius: 8
                color: AppTheme.current.dark ? "#1F2937" : "#FAFAFA"
                border.width: 1
                border.color: AppTheme.current.dark ? AppTheme.current.border : Qt.alpha("#E5E7EB", 0.5)

                ListView {
                    id: rows

                    objectName: "salCloseRows"
                    anchors.fill: parent
                    anchors.margins: 6
                    clip: true
                    model: dialog.controller.unpaidRows
                    boundsBehavior: Flickable.StopAtBounds

                    delegate: RowLayout {
                        id: line

                        required property string description
                        required property string amountText

                        width: ListView.view.width
                        spacing: 8

                        Label {
                            Layout.fillWidth: true
                            text: line.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 12
                            color: AppTheme.current.strongText
                        }

                        Label {
                            text: line.amountText
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: AppTheme.current.strongText
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                DatePickerField {
                    id: start

                    objectName: "salPeriodStart"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: Tr.periodStart
                    value: dialog.form.startIso
                    daysAhead: 0
                    onPicked: isoDate => dialog.form.pickStart(isoDate)
                }

                DatePickerField {
                    objectName: "salPeriodEnd"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: Tr.periodEnd
                    value: dialog.form.endIso
                    daysAhead: 30
                    onPicked: isoDate => dialog.form.pickEnd(isoDate)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                FormTextField {
                    objectName: "salDiscount"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: Tr.discount + " (%)"
                    text: dialog.form.discountText
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onEdited: text => dialog.form.discountText = text
                }

                FormTextField {
                    objectName: "salWithholding"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: Tr.withholding + " (%)"
                    text: dialog.form.withholdingText
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onEdited: text => dialog.form.withholdingText = text
                }
            }

            FormTextField {
                objectName: "salNotes"
                Layout.fillWidth: true
                label: Tr.rowNotes
                text: dialog.form.notes
                onEdited: text => dialog.form.notes = text
            }

            Label {
                objectName: "salCloseError"
                visible: dialog.form.error.length > 0
                Layout.fillWidth: true
                text: dialog.form.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: netRow.implicitHeight + 20
                radius: 8
                color: AppTheme.current.dark ? "#1B3A24" : "#E8F5E9"

                RowLayout {
                    id: netRow

                    anchors.fill: parent
                    anchors.margins: 10

                    Label {
                        Layout.fillWidth: true
                        text: Tr.netPayable
                        textFormat: Text.PlainText
                        color: AppTheme.current.strongText
                    }

                    Label {
                        objectName: "salCloseNet"
                        text: dialog.form.netPayableText
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Bold
                        color: AppTheme.current.dark ? "#81C784" : "#2E7D32"
                    }
                }
            }
        }
    }

    // A plain row rather than a button box, which would draw the confirming button flat.
    footer: Item {
        implicitHeight: actions.implicitHeight + 24

        RowLayout {
            id: actions

            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Button {
                objectName: "salCloseCancel"
                text: Tr.cancel
                flat: true
                onClicked: dialog.close()
            }

            Button {
                id: confirm

                objectName: "salCloseConfirm"
                text: Tr.generateSAL
                enabled: !dialog.controller.closing
                background: Rectangle {
                    implicitHeight: 40
                    radius: AppTheme.buttonRadius
                    color: confirm.enabled ? (confirm.down ? "#0D47A1" : "#1565C0") : "#90A4AE"
                }
                contentItem: Label {
                    text: confirm.text
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: "white"
                }
                onClicked: {
                    if (dialog.form.accept()) {
                        dialog.close()
                        dialog.confirmed()
                    }
                }
            }
        }
    }
}
