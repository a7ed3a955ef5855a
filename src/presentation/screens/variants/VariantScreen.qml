pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The variants of the open project against its frozen baseline: the snapshot, the reset and
// the new prices at its top (embedded, the module panel's form) or in its bar (as a page of its
// own, without the reset), the comparison of approved and baseline amounts, and the records.
Page {
    id: screen

    property bool embedded: false
    readonly property VariantController controller: controller
    // The summary bar's fill, which its texts and tiles are made legible on.
    readonly property color summaryFill: AppTheme.dark ? "#12263F" : "#F0F7FF"

    function askSnapshot() {
        question.ask("variantSnapshotConfirm", Tr.snapshotBaseline, Tr.snapshotBaselineConfirm,
                     () => controller.snapshot())
    }

    objectName: "variantScreen"

    VariantController {
        id: controller

        context: screen
    }

    header: screen.embedded ? null : pageBar

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    AppBar {
        id: pageBar

        visible: !screen.embedded
        title: Tr.variantManagement
        showBack: true
        onHomeRequested: Navigation.goHome(screen)

        ToolButton {
            objectName: "variantBarSnapshotButton"
            enabled: controller.ready
            ToolTip.visible: hovered
            ToolTip.text: Tr.snapshotBaseline
            Accessible.name: Tr.snapshotBaseline
            onClicked: screen.askSnapshot()
            contentItem: AppIcon {
                name: "camera"
                size: 22
                color: AppTheme.current.appBarForeground
            }
        }

        ToolButton {
            objectName: "variantBarNewPriceButton"
            enabled: controller.ready
            ToolTip.visible: hovered
            ToolTip.text: Tr.newPrice
            Accessible.name: Tr.newPrice
            onClicked: newPriceDialog.openEmpty()
            contentItem: AppIcon {
                name: "add"
                size: 22
                color: "#F57C00"
            }
        }
    }

    component TonalButton: Button {
        id: tonal

        property string iconName
        property color iconColor: AppTheme.dark ? "#90CAF9" : "#0D47A1"

        enabled: controller.ready
        topInset: 0
        bottomInset: 0
        leftPadding: 12
        rightPadding: 14
        background: Rectangle {
            implicitHeight: 36
            radius: 18
            color: AppTheme.dark ? (tonal.down ? "#274B78" : "#1E3A5F")
                                         : (tonal.down ? "#BBDEFB" : "#E3F2FD")
            opacity: tonal.enabled ? 1 : 0.5
        }
        contentItem: Row {
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: tonal.iconName
                size: 18
                color: tonal.iconColor
            }

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: tonal.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: AppTheme.dark ? "#90CAF9" : "#0D47A1"
            }
        }
    }

    component MiniStat: Rectangle {
        id: stat

        property string label
        property string value
        property string detail
        property color tint
        // The tint's text, in its hue, legible on the tile's own light wash of it.
        readonly property color ink: AppTheme.legible(stat.tint, stat.color)

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // The row's tallest tile sets the height of all three.
        Layout.fillHeight: true
        implicitHeight: statColumn.implicitHeight + 12
        radius: 8
        color: Qt.tint(screen.summaryFill, Qt.rgba(stat.tint.r, stat.tint.g, stat.tint.b, 0.1))

        Column {
            id: statColumn

            anchors.fill: parent
            anchors.margins: 6
            spacing: 2

            Label {
                width: parent.width
                text: stat.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                color: stat.ink
            }

            Label {
                objectName: stat.objectName + "Value"
                width: parent.width
                text: stat.value
                textFormat: Text.PlainText
                // An amount is never cut: the currency goes below it when the tile is narrow.
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.weight: Font.Bold
                color: stat.ink
            }

            Label {
                visible: stat.detail.length > 0
                width: parent.width
                text: stat.detail
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: stat.ink
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The actions of the embedded form.
        Rectangle {
            visible: screen.embedded
            Layout.fillWidth: true
            implicitHeight: actions.implicitHeight + 16
            color: AppTheme.current.surface

            Flow {
                id: actions

                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                TonalButton {
                    objectName: "variantSnapshotButton"
                    text: Tr.snapshotBaseline
                    iconName: "camera"
                    onClicked: screen.askSnapshot()
                }

                ToolButton {
                    objectName: "variantResetButton"
                    visible: controller.hasRecords
                    enabled: controller.ready
                    ToolTip.visible: hovered
                    ToolTip.text: Tr.clearAll
                    Accessible.name: Tr.clearAll
                    onClicked: question.ask("variantResetConfirm", Tr.clearAll, Tr.resetBaselineConfirm,
                                              () => controller.reset())
                    contentItem: AppIcon {
                        name: "refresh"
                        size: 20
                        color: "#D32F2F"
                    }
                }

                TonalButton {
                    objectName: "variantNewPriceButton"
                    text: Tr.newPrice
                    iconName: "add"
                    iconColor: "#F57C00"
                    onClicked: newPriceDialog.openEmpty()
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.current.divider
            }
        }

        // The comparison of approved and baseline amounts.
        Rectangle {
            objectName: "variantSummaryBar"
            visible: controller.showsSummary
            Layout.fillWidth: true
            implicitHeight: summary.implicitHeight + 20
            color: screen.summaryFill

            ColumnLayout {
                id: summary

                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                // Two equal columns of a positioner, each amount wrapping its currency below it
                // where the column is too narrow: a bare label kept its whole width and ran
                // past its column, out of the bar.
                Row {
                    id: totals

                    readonly property real columnWidth: (width - spacing) / 2

                    Layout.fillWidth: true
                    spacing: 8

                    Column {
                        width: totals.columnWidth

                        Label {
                            width: parent.width
                            text: Tr.baseline
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            color: AppTheme.legible("#6B7280", screen.summaryFill)
                        }

                        Label {
                            objectName: "variantBaselineTotal"
                            width: parent.width
                            text: controller.baselineText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.current.strongText
                        }
                    }

                    Column {
                        width: totals.columnWidth

                        Label {
                            width: parent.width
                            text: Tr.approved
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 11
                            color: AppTheme.legible("#6B7280", screen.summaryFill)
                        }

                        Label {
                            objectName: "variantApprovedTotal"
                            width: parent.width
                            text: controller.approvedText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.weight: Font.Bold
                            color: AppTheme.current.strongText
                        }
                    }
                }

                // Side by side, or one above the other where three would cut their amounts.
                GridLayout {
                    Layout.fillWidth: true
                    columns: summary.width < 360 ? 1 : 3
                    rowSpacing: 6
                    columnSpacing: 6

                    MiniStat {
                        objectName: "variantEconomiesTile"
                        label: Tr.economies
                        value: controller.economiesText
                        tint: "#2E7D32"
                    }

                    MiniStat {
                        objectName: "variantOverrunsTile"
                        label: Tr.overruns
                        value: controller.overrunsText
                        tint: "#D32F2F"
                    }

                    MiniStat {
                        objectName: "variantBalanceTile"
                        label: Tr.balance
                        value: controller.balanceText
                        detail: controller.balancePercentText
                        tint: controller.balanceRaises ? "#D32F2F" : "#2E7D32"
                    }
                }

                RowLayout {
                    objectName: "variantOverLimitWarning"
                    visible: controller.overLimit
                    Layout.fillWidth: true
                    spacing: 6

                    AppIcon {
                        name: "errorOutline"
                        size: 18
                        color: "#D32F2F"
                    }

                    Label {
                        Layout.fillWidth: true
                        text: Tr.overLimitWarning
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.weight: Font.DemiBold
                        color: AppTheme.legible("#D32F2F", screen.summaryFill)
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "variantEmpty"
                visible: !controller.hasRecords
                anchors.centerIn: parent
                width: Math.max(0, parent.width - 32)
                spacing: 12

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "compareArrows"
                    size: 64
                    color: AppTheme.dark ? "#4B5563" : "#D1D5DB"
                }

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: Tr.noVariantsYet
                    textFormat: Text.PlainText
                    color: AppTheme.legible("#6B7280", AppTheme.current.scaffold)
                }

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: Tr.snapshotBaselineHint
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: AppTheme.legible("#6B7280", AppTheme.current.scaffold)
                }
            }

            ListView {
                objectName: "variantCards"
                visible: controller.hasRecords
                anchors.fill: parent
                clip: true
                spacing: 10
                topMargin: 8
                bottomMargin: 12
                reuseItems: true
                model: controller.records
                boundsBehavior: Flickable.StopAtBounds

                delegate: VariantCard {
                    id: card

                    width: ListView.view.width - 24
                    x: 12
                    onEditRequested: approvalDialog.openFor(card.recordId, card.description,
                                                            card.baselineQuantityText,
                                                            card.approvedQuantityInput)
                    onDeleteRequested: question.ask("variantDeleteConfirm", Tr.delete,
                                                    Tr.deleteConfirm,
                                                    () => controller.deleteRecord(card.recordId))
                }
            }
        }
    }

    // One question at a time: the snapshot, the reset or a deletion, each with its action.
    ConfirmActionDialog {
        id: question

        property var onYes: null

        function ask(name, title, message, action) {
            question.confirmName = name
            question.title = title
            question.message = message
            question.onYes = action
            question.open()
        }

        objectName: "variantQuestionDialog"
        parent: Overlay.overlay
        cancelLabel: Tr.cancel
        confirmLabel: Tr.confirm
        onAnswered: yes => {
            if (yes === true && typeof question.onYes === "function") {
                question.onYes()
            }
        }
    }

    Dialog {
        id: approvalDialog

        property string recordId
        property string description
        property string baselineText

        function openFor(id, description, baselineText, approvedText) {
            approvalDialog.recordId = id
            approvalDialog.description = description
            approvalDialog.baselineText = baselineText
            approvedInput.text = approvedText
            approvalDialog.open()
            approvedInput.input.forceActiveFocus()
        }

        objectName: "variantApprovalDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(400, (parent ? parent.width : 400) - 32)
        title: Tr.editVariant
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: AppTheme.dialogRadius
            color: AppTheme.current.surface
        }

        header: DialogTitle {
            text: approvalDialog.title
        }

        contentItem: ColumnLayout {
            spacing: 8

            Label {
                Layout.fillWidth: true
                text: approvalDialog.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.weight: Font.Medium
                color: AppTheme.current.strongText
            }

            Label {
                Layout.fillWidth: true
                text: Tr.budget + ": " + approvalDialog.baselineText
                textFormat: Text.PlainText
                color: AppTheme.legible("#6B7280", AppTheme.current.surface)
            }

            // Its name above it: once typed into, the field still says what it holds.
            FormTextField {
                id: approvedInput

                objectName: "approvedQuantity"
                Layout.fillWidth: true
                label: Tr.approvedQuantity
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onAccepted: approveButton.clicked()
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null

            Button {
                objectName: "approvedQuantityCancel"
                text: Tr.cancel
                flat: true
                onClicked: approvalDialog.close()
            }

            // Filled in the theme's primary: its label dark where white would not read on the
            // dark theme's light blue.
            FilledButton {
                id: approveButton

                objectName: "approvedQuantityConfirm"
                text: Tr.confirm
                fill: AppTheme.current.primary
                onClicked: {
                    const id = approvalDialog.recordId
                    controller.approve(id, approvedInput.text).then(accepted => {
                        if (accepted) {
                            approvalDialog.close()
                        }
                    })
                }
            }
        }
    }

    Dialog {
        id: newPriceDialog

        function openEmpty() {
            for (const field of [npDescription, npQuantity, npPrice, npJustification, npReference]) {
                field.text = ""
            }
            newPriceDialog.open()
            npDescription.input.forceActiveFocus()
        }

        objectName: "variantNewPriceDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(480, (parent ? parent.width : 480) - 32)
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: AppTheme.dialogRadius
            color: AppTheme.current.surface
        }

        header: RowLayout {
            spacing: 8

            Rectangle {
                Layout.leftMargin: 20
                Layout.topMargin: 20
                implicitWidth: badge.implicitWidth + 10
                implicitHeight: badge.implicitHeight + 4
                radius: 4
                color: "#F57C00"

                Label {
                    id: badge

                    anchors.centerIn: parent
                    text: "NP"
                    textFormat: Text.PlainText
                    font.weight: Font.Bold
                    color: AppTheme.textOn("#F57C00")
                }
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 20
                text: Tr.newPrice
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: AppTheme.dialogTitleSize
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }
        }

        // Each field's name above it: once filled, a field still says what it holds.
        contentItem: ColumnLayout {
            spacing: 8

            FormTextField {
                id: npDescription

                objectName: "newPriceDescription"
                Layout.fillWidth: true
                label: Tr.description
                inputMethodHints: Qt.ImhNoAutoUppercase
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                FormTextField {
                    id: npQuantity

                    objectName: "newPriceQuantity"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: Tr.qty
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                }

                FormTextField {
                    id: npPrice

                    objectName: "newPriceUnitPrice"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: Tr.unitPrice
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                }
            }

            Label {
                Layout.fillWidth: true
                text: Tr.justification
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fieldLabelSize
                font.weight: Font.DemiBold
                color: AppTheme.current.fieldLabel
            }

            TextArea {
                id: npJustification

                objectName: "newPriceJustificationInput"
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                wrapMode: TextEdit.Wrap
            }

            FormTextField {
                id: npReference

                objectName: "newPriceReference"
                Layout.fillWidth: true
                label: Tr.priceReference
                hint: "DEI 2025 - A.01.10"
            }
        }

        footer: DialogButtonBox {
            alignment: Qt.AlignRight
            background: null

            Button {
                objectName: "newPriceCancel"
                text: Tr.cancel
                flat: true
                onClicked: newPriceDialog.close()
            }

            // Filled in the theme's primary: its label dark where white would not read on the
            // dark theme's light blue.
            FilledButton {
                objectName: "newPriceConfirm"
                text: Tr.confirm
                fill: AppTheme.current.primary
                onClicked: {
                    controller.addNewPrice(npDescription.text, npQuantity.text, npPrice.text,
                                           npJustification.text, npReference.text)
                        .then(accepted => {
                            if (accepted) {
                                newPriceDialog.close()
                            }
                        })
                }
            }
        }
    }
}
