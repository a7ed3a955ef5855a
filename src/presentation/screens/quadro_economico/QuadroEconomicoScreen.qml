pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The economic framework of the active project. Embedded in the module panel it shows part A,
// the works, under the settings button; as a page of its own it also shows part B, the grand
// total and the execution status, with the settings button in its bar.
Item {
    id: screen

    property bool embedded: false
    readonly property QuadroEconomicoController controller: framework

    function openSettings() {
        settingsDialog.open()
    }

    objectName: "quadroEconomicoScreen"

    QuadroEconomicoController {
        id: framework
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.current.scaffold
    }

    AppBar {
        id: bar

        visible: !screen.embedded
        height: visible ? implicitHeight : 0
        anchors.left: parent.left
        anchors.right: parent.right
        title: Tr.quadroEconomico
        showBack: true

        ToolButton {
            objectName: "qeEditConfigAction"
            ToolTip.visible: hovered
            ToolTip.text: Tr.editConfig
            contentItem: AppIcon {
                name: "tune"
                size: 22
                color: AppTheme.current.appBarForeground
            }
            onClicked: screen.openSettings()
        }
    }

    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column

            width: Math.min(flick.width - 24, 700)
            x: (flick.width - width) / 2
            y: 12
            spacing: 10

            RowLayout {
                visible: screen.embedded
                Layout.fillWidth: true

                Item {
                    Layout.fillWidth: true
                }

                ToolButton {
                    objectName: "qeEditConfig"
                    ToolTip.visible: hovered
                    ToolTip.text: Tr.editConfig
                    Accessible.name: Tr.editConfig
                    contentItem: AppIcon {
                        name: "tune"
                        size: 22
                        color: AppTheme.current.strongText
                    }
                    onClicked: screen.openSettings()
                }
            }

            QeSectionHeader {
                Layout.fillWidth: true
                title: "A. " + Tr.categoryWorks
                tone: ModuleColors.works
            }

            QeRow {
                objectName: "qeContractAmount"
                Layout.fillWidth: true
                label: Tr.contractAmount
                amount: framework.contractAmountText
            }

            QeRow {
                objectName: "qeDiscount"
                visible: framework.showDiscount
                Layout.fillWidth: true
                label: framework.discountLabel
                amount: framework.discountText
                negative: true
            }

            QeRow {
                objectName: "qeAfterDiscount"
                Layout.fillWidth: true
                label: Tr.afterDiscount
                amount: framework.afterDiscountText
                bold: true
            }

            QeRow {
                objectName: "qeSafetyCosts"
                visible: framework.showSafety
                Layout.fillWidth: true
                label: Tr.safetyCosts
                amount: framework.safetyText
            }

            QeRow {
                objectName: "qeVariantBalance"
                visible: framework.showVariants
                Layout.fillWidth: true
                label: Tr.variantBalance
                amount: framework.variantText
                negative: framework.variantsNegative
            }

            QeSubtotal {
                objectName: "qeTotalWorks"
                Layout.fillWidth: true
                label: framework.totalWorksLabel
                amount: framework.totalWorksText
            }

            ColumnLayout {
                objectName: "qePageParts"
                visible: !screen.embedded
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 10

                QeSectionHeader {
                    Layout.fillWidth: true
                    title: "B. " + Tr.categoryDisposition
                    tone: ModuleColors.disposition
                }

                QeRow {
                    objectName: "qeTechnicalFees"
                    Layout.fillWidth: true
                    label: framework.technicalFeesLabel
                    amount: framework.technicalFeesText
                }

                QeRow {
                    objectName: "qeVat"
                    Layout.fillWidth: true
                    label: framework.vatLabel
                    amount: framework.vatText
                }

                QeRow {
                    objectName: "qeContingency"
                    Layout.fillWidth: true
                    label: framework.contingencyLabel
                    amount: framework.contingencyText
                }

                QeSubtotal {
                    objectName: "qeTotalDisposition"
                    Layout.fillWidth: true
                    label: framework.totalDispositionLabel
                    amount: framework.totalDispositionText
                }

                Rectangle {
                    objectName: "qeGrandTotal"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    implicitHeight: Math.max(52, grandLine.implicitHeight + 20)
                    radius: 10
                    color: ModuleColors.subtotal

                    QeLine {
                        id: grandLine

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        label: framework.grandTotalLabel
                        amount: framework.grandTotalText
                        amountName: "qeGrandTotalAmount"
                        labelSize: 15
                        labelBold: true
                        labelColor: "white"
                        amountSize: 16
                        amountWeight: Font.Bold
                        amountColor: "white"
                    }
                }

                QeSectionHeader {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    title: Tr.executionStatus
                    tone: ModuleColors.execution
                }

                QeRow {
                    objectName: "qeExecuted"
                    Layout.fillWidth: true
                    label: Tr.executed
                    amount: framework.executedText
                }

                QeRow {
                    objectName: "qeTotalPaid"
                    Layout.fillWidth: true
                    label: Tr.totalPaid
                    amount: framework.paidText
                }

                QeRow {
                    objectName: "qeRemainingToPay"
                    Layout.fillWidth: true
                    label: Tr.remainingToPay
                    amount: framework.remainingText
                    bold: true
                }

                Rectangle {
                    objectName: "qeExecutionBar"
                    Layout.fillWidth: true
                    implicitHeight: 8
                    radius: 4
                    color: AppTheme.current.divider

                    Rectangle {
                        objectName: "qeExecutionFill"
                        width: parent.width * framework.executedFill
                        height: parent.height
                        radius: 4
                        color: framework.overrun ? ModuleColors.increase : ModuleColors.execution
                    }
                }

                Label {
                    objectName: "qeExecutedPercent"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: framework.executedPercentText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: AppTheme.legible(ModuleColors.secondaryLabel, AppTheme.current.scaffold)
                }
            }
        }
    }

    QeSettingsDialog {
        id: settingsDialog

        controller: framework
    }
}
