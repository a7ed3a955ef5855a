pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// The margin and the second tax, typed as percentages. "Clear All" sets both to 0; "Confirm"
// takes both, or neither while one of them is no number or they would take a total past what
// the sheet admits (said in red under the fields). Closing otherwise changes nothing.
Dialog {
    id: dialog

    required property GrandTotalController controller

    objectName: "percentageDialog"
    title: Tr.marginTax
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(Overlay.overlay ? Overlay.overlay.width - 48 : 360, 360)

    background: Rectangle {
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    header: DialogTitle {
        text: dialog.title
    }

    onAboutToShow: {
        dialog.controller.forgetRefusal()
        marginField.text = dialog.controller.marginInput
        taxField.text = dialog.controller.taxInput
        marginField.forceActiveFocus()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        PercentField {
            id: marginField

            objectName: "marginField"
            label: Tr.marginTax + " 1"
            refused: !dialog.controller.acceptsPercent(marginField.text)
        }

        PercentField {
            id: taxField

            objectName: "taxField"
            label: Tr.tax2
            refused: !dialog.controller.acceptsPercent(taxField.text)
        }

        // Percentages that would take a total past what the sheet admits, kept out.
        Label {
            objectName: "percentRefusal"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.controller.percentRefusal
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.fieldLabelSize
            color: AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        background: null

        Button {
            objectName: "percentClearAll"
            text: Tr.clearAll
            flat: true
            onClicked: {
                dialog.controller.clearPercentages()
                dialog.close()
            }
        }

        // Filled in the theme's primary: its label dark where white would not read on the
        // dark theme's light blue.
        FilledButton {
            objectName: "percentConfirm"
            text: Tr.confirm
            fill: AppTheme.current.primary
            onClicked: {
                if (dialog.controller.confirmPercentages(marginField.text, taxField.text)) {
                    dialog.close()
                }
            }
        }
    }
}
