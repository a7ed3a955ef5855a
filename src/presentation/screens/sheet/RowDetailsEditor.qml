pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The open part of a row card: the photos, the price-list description, the dimensions with
// the keypad, the price, the quantity and the total, the cost shares and the notes.
ColumnLayout {
    id: details

    // Set by the card once loaded.
    property ComputationTableController controller
    property string rowId
    readonly property alias editor: editor

    objectName: "rowDetailsEditor"
    spacing: 6

    RowDetailsController {
        id: editor

        table: details.controller
        rowId: details.rowId
        quantityFieldText: quantityField.input.text
    }

    MeasurementKeypad {
        id: keypad

        parent: Overlay.overlay
        onFinished: result => editor.applyKeypad(result)
    }

    DetailsBox {
        id: photoBox

        Layout.fillWidth: true

        RowPhotoStrip {
            Layout.fillWidth: true
            rowId: details.rowId
            backgroundColor: photoBox.color
        }
    }

    DetailsBox {
        objectName: "detailsPriceListNote"
        Layout.fillWidth: true
        visible: editor.priceListNote.length > 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            SheetIcon {
                glyph: "info"
                size: 16
                color: AppTheme.current.fieldLabel
            }

            Label {
                Layout.fillWidth: true
                text: editor.priceListNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.italic: true
                font.pixelSize: 12
                color: AppTheme.current.fieldLabel
            }
        }
    }

    DetailsBox {
        id: measureBox

        Layout.fillWidth: true

        // The dimensions on one line, each taking its share of it. When a figure is wider than
        // its share, the line breaks in two: the length fills the first beside the multiplier,
        // the width and the height share the second, and a figure wider still takes the room
        // it needs, so every figure shows whole.
        Flow {
            id: dimensionLine

            // What each dimension needs to show its figure whole.
            readonly property var needs: Array.from({ length: dimensions.count }, (_, i) =>
                dimensions.itemAt(i) !== null ? dimensions.itemAt(i).need : 0)
            readonly property bool twoLines: editor.dimensionsBreak(
                dimensionLine.width, keypadCell.width, multiplierField.width,
                dimensionLine.spacing, dimensionLine.needs)

            // The room of the dimension at `index` before its figure asks for more.
            function room(index) {
                return editor.dimensionRoom(index, dimensionLine.twoLines, dimensionLine.width,
                                            keypadCell.width, multiplierField.width,
                                            dimensionLine.spacing)
            }

            objectName: "detailsDimensions"
            Layout.fillWidth: true
            spacing: 4
            // A typed quantity takes the place of the dimensions.
            enabled: !editor.dimensionsBlocked
            opacity: editor.dimensionsBlocked ? 0.3 : 1

            Item {
                id: keypadCell

                width: 36
                height: multiplierField.height

                SheetToolButton {
                    objectName: "detailsKeypad"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    implicitWidth: 36
                    glyph: "calculator"
                    iconColor: "#00897B"
                    // A certified row's dimensions stay as they were certified.
                    enabled: !editor.certified
                    onClicked: {
                        const start = editor.keypadStart()
                        keypad.show(start.label, start.length, start.width, start.height)
                    }
                }
            }

            DetailsNumberField {
                id: multiplierField

                objectName: "detailsMultiplier"
                width: editor.fieldWidth(dimensionLine.width, 48, multiplierField.neededWidth)
                editor: editor
                fieldName: "multiplier"
                shownText: editor.multiplierText
                readOnly: editor.certified
                label: "n"
                hint: "1"
                allowsMinus: true
            }

            Repeater {
                id: dimensions

                model: [
                    { name: "detailsLength", field: "length", label: editor.lengthLabel },
                    { name: "detailsWidth", field: "width", label: "l/e" },
                    { name: "detailsHeight", field: "height", label: "H/P" }
                ]

                delegate: RowLayout {
                    id: dimension

                    required property var modelData
                    required property int index
                    // The width that shows its figure whole.
                    readonly property real need: times.implicitWidth + dimension.spacing
                                                 + dimensionField.neededWidth

                    width: details.editor.fieldWidth(dimensionLine.width,
                                                     dimensionLine.room(dimension.index),
                                                     dimension.need)
                    spacing: 4

                    Label {
                        id: times

                        Layout.alignment: Qt.AlignBottom
                        Layout.bottomMargin: 9
                        text: "\u00D7"
                        textFormat: Text.PlainText
                        color: AppTheme.current.fieldLabel
                    }

                    DetailsNumberField {
                        id: dimensionField

                        objectName: dimension.modelData.name
                        Layout.fillWidth: true
                        // Through the editor's owner: in a delegate a bare name finds the
                        // field's own property of that name first.
                        editor: details.editor
                        fieldName: dimension.modelData.field
                        shownText: editor[dimension.modelData.field + "Text"]
                        readOnly: details.editor.certified
                        label: dimension.modelData.label
                        hint: "1"
                    }
                }
            }
        }

        // Price, quantity and total share the line two, one and two fifths; a figure wider
        // than its share takes the room it needs, and the total then takes a line of its own.
        Flow {
            id: priceLine

            readonly property real fifth: editor.priceFifth(priceLine.width, priceLine.spacing)

            Layout.fillWidth: true
            spacing: 6

            DetailsNumberField {
                id: priceField

                objectName: "detailsPrice"
                width: editor.fieldWidth(priceLine.width, priceLine.fifth * 2, priceField.neededWidth)
                editor: editor
                fieldName: "unitPrice"
                shownText: editor.priceText
                readOnly: editor.certified
                label: Tr.unitPrice
                suffix: editor.currencyCode
            }

            DetailsNumberField {
                id: quantityField

                objectName: "detailsQuantity"
                width: editor.fieldWidth(priceLine.width, priceLine.fifth, quantityField.neededWidth)
                editor: editor
                fieldName: "quantity"
                shownText: editor.quantityText
                readOnly: editor.certified
                label: Tr.qty
                hint: editor.quantityHint
            }

            ColumnLayout {
                width: editor.totalWidth(priceLine.width, priceLine.spacing, priceField.width,
                                         quantityField.width)
                spacing: 2

                Label {
                    Layout.fillWidth: true
                    text: Tr.total
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    color: AppTheme.current.fieldLabel
                }

                Rectangle {
                    Layout.fillWidth: true
                    // Grows when the widest total takes more than one line.
                    implicitHeight: Math.max(36, detailsTotal.implicitHeight + 14)
                    radius: 4
                    color: AppTheme.current.dark ? "#1F2937" : "#EEF2F7"

                    Label {
                        id: detailsTotal

                        objectName: "detailsTotal"
                        anchors.left: parent.left
                        anchors.right: totalCode.left
                        anchors.leftMargin: 8
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: editor.totalText
                        textFormat: Text.PlainText
                        // Shown whole: on more lines when it is wider than its box, never cut.
                        wrapMode: Text.WrapAnywhere
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: AppTheme.current.strongText
                    }

                    Label {
                        id: totalCode

                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: editor.currencyCode
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: AppTheme.current.fieldHint
                    }
                }
            }
        }
    }

    DetailsBox {
        objectName: "detailsCostBox"
        Layout.fillWidth: true
        visible: editor.showCostBox

        RowLayout {
            spacing: 6

            SheetIcon {
                glyph: "pieChart"
                size: 16
                color: AppTheme.current.fieldLabel
            }

            Label {
                text: Tr.costBreakdown
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: editor.costChips

                delegate: Rectangle {
                    id: chip

                    required property var modelData

                    objectName: "costChip_" + chip.modelData.name
                    implicitWidth: chipRow.implicitWidth + 16
                    implicitHeight: 26
                    radius: 13
                    color: Qt.rgba(chip.modelData.color.r, chip.modelData.color.g,
                                   chip.modelData.color.b, 0.1)
                    border.width: 1
                    border.color: Qt.rgba(chip.modelData.color.r, chip.modelData.color.g,
                                          chip.modelData.color.b, 0.3)

                    Row {
                        id: chipRow

                        anchors.centerIn: parent
                        spacing: 6

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: chip.modelData.color
                        }

                        Label {
                            objectName: "costChipLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: AppTheme.current.strongText
                        }

                        Label {
                            objectName: "costChipAmount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.amount
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.Bold
                            color: chip.modelData.color
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "detailsLaborLine"
            visible: editor.laborHoursText.length > 0
            spacing: 6

            Label {
                objectName: "detailsLaborHours"
                text: editor.laborHoursText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.current.strongText
            }

            SheetIcon {
                glyph: "calendar"
                size: 14
                color: AppTheme.current.fieldLabel
            }

            Label {
                objectName: "detailsLaborDays"
                text: editor.laborDaysText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.current.strongText
            }
        }
    }

    DetailsBox {
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            SheetIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 10
                glyph: "note"
                size: 16
                color: AppTheme.current.fieldLabel
            }

            TextArea {
                id: notesField

                objectName: "detailsNotes"
                Layout.fillWidth: true
                Layout.maximumHeight: notesField.font.pixelSize * 2 * 1.4 + topPadding + bottomPadding
                placeholderText: Tr.rowNotesHint
                placeholderTextColor: AppTheme.current.fieldHint
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.pixelSize: 13
                Accessible.name: Tr.rowNotes
                onTextChanged: {
                    if (notesField.activeFocus) {
                        editor.editNotes(notesField.text)
                    }
                }

                Binding on text {
                    when: !notesField.activeFocus
                    value: editor.notesText
                    restoreMode: Binding.RestoreNone
                }
            }
        }
    }
}
