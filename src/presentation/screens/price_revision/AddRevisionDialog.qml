pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// A new price revision: its description, the contract and the actual price, the quantity and
// the tolerance (5 unless changed). "Confirm" adds it and closes; an empty description or a
// number that does not read keeps the dialog open, the latter with its message.
Dialog {
    id: dialog

    required property PriceRevisionController controller

    objectName: "addRevisionDialog"
    title: Tr.addRevision
    modal: true
    Material.background: AppTheme.current.surface
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 420, 420)

    background: Rectangle {
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    onAboutToShow: {
        description.text = ""
        contractPrice.text = ""
        actualPrice.text = ""
        quantity.text = ""
        tolerance.text = "5"
        dialog.controller.clearAddError()
        description.forceActiveFocus()
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        // Captioned as the numbers below it: once typed, the field still says what it holds.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            Label {
                Layout.fillWidth: true
                text: Tr.description
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                color: AppTheme.current.fieldLabel
            }

            TextField {
                id: description

                objectName: "revisionDescriptionInput"
                Layout.fillWidth: true
                font.pixelSize: 13
                selectByMouse: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            CaptionedNumberField {
                id: contractPrice

                objectName: "revisionContractPrice"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: Tr.contractPrice
                refused: !dialog.controller.acceptsPrice(contractPrice.text)
            }

            CaptionedNumberField {
                id: actualPrice

                objectName: "revisionActualPrice"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: Tr.actualPrice
                refused: !dialog.controller.acceptsPrice(actualPrice.text)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            CaptionedNumberField {
                id: quantity

                objectName: "revisionQuantity"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: Tr.qty
                refused: !dialog.controller.acceptsNumber(quantity.text)
            }

            CaptionedNumberField {
                id: tolerance

                objectName: "revisionTolerance"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                caption: Tr.alea + " %"
                refused: !dialog.controller.acceptsNumber(tolerance.text)
            }
        }

        Label {
            objectName: "revisionError"
            visible: dialog.controller.addError.length > 0
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: dialog.controller.addError
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: AppTheme.failure
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "revisionCancel"
            text: Tr.cancel
            flat: true
            onClicked: dialog.close()
        }

        Button {
            objectName: "revisionConfirm"
            text: Tr.confirm
            flat: true
            font.weight: Font.Bold
            Material.foreground: AppTheme.current.primary
            onClicked: {
                if (dialog.controller.add(description.text, contractPrice.text, actualPrice.text,
                                          quantity.text, tolerance.text)) {
                    dialog.close()
                }
            }
        }
    }
}
