pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The framework's settings: the safety costs and the discount, technical fees, VAT and
// contingency percentages. "Confirm" takes all five, an empty field its default; a field
// that is no number or out of its range keeps the dialog open with its message.
Dialog {
    id: dialog

    required property QuadroEconomicoController controller

    objectName: "qeSettingsDialog"
    title: Tr.qeSettings
    modal: true
    Material.background: AppTheme.current.surface
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 380, 380)
    height: Math.min(implicitHeight, Overlay.overlay ? Overlay.overlay.height - 32 : implicitHeight)

    background: Rectangle {
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    onAboutToShow: {
        safety.text = dialog.controller.safetyInput
        discount.text = dialog.controller.discountInput
        fees.text = dialog.controller.technicalFeesInput
        vat.text = dialog.controller.vatInput
        contingency.text = dialog.controller.contingencyInput
        dialog.controller.clearSettingsError()
    }

    Flickable {
        anchors.fill: parent
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: fields

            width: parent.width
            spacing: 10

            CaptionedNumberField {
                id: safety

                objectName: "qeSafety"
                Layout.fillWidth: true
                caption: Tr.safetyCosts
            }

            CaptionedNumberField {
                id: discount

                objectName: "qeDiscount"
                Layout.fillWidth: true
                caption: Tr.discount + " %"
            }

            CaptionedNumberField {
                id: fees

                objectName: "qeTechnicalFees"
                Layout.fillWidth: true
                caption: Tr.technicalFees + " %"
            }

            CaptionedNumberField {
                id: vat

                objectName: "qeVat"
                Layout.fillWidth: true
                caption: Tr.vat + " %"
            }

            CaptionedNumberField {
                id: contingency

                objectName: "qeContingency"
                Layout.fillWidth: true
                caption: Tr.contingency + " %"
            }

            Label {
                objectName: "qeSettingsError"
                visible: dialog.controller.settingsError.length > 0
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: dialog.controller.settingsError
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.failure
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "qeSettingsCancel"
            text: Tr.cancel
            flat: true
            onClicked: dialog.close()
        }

        Button {
            objectName: "qeSettingsConfirm"
            text: Tr.confirm
            flat: true
            font.weight: Font.Bold
            Material.foreground: AppTheme.current.primary
            onClicked: {
                if (dialog.controller.applySettings(safety.text, discount.text, fees.text,
                                                    vat.text, contingency.text)) {
                    dialog.close()
                }
            }
        }
    }
}
