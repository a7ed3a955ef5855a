pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One variant record: the new-price badge, the description, edit and delete, then the baseline,
// the approved quantity and their difference with their amounts, and the justification.
Rectangle {
    id: card

    required property string recordId
    required property string description
    required property bool isNewPrice
    required property string baselineQuantityText
    required property string baselineAmountText
    required property string approvedQuantityText
    required property string approvedAmountText
    required property string differenceQuantityText
    required property string differenceAmountText
    required property string differenceTone
    required property string justification
    required property string approvedQuantityInput

    signal editRequested
    signal deleteRequested

    readonly property color differenceColor: card.differenceTone === "up"
                                             ? "#D32F2F"
                                             : (card.differenceTone === "down" ? "#2E7D32" : "#6B7280")

    objectName: "variantCard"
    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: AppTheme.current.surface
    border.width: 1
    border.color: card.isNewPrice ? Qt.rgba(0.96, 0.49, 0, 0.25)
                                  : (AppTheme.dark ? "#374151" : "#E5E7EB")

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Rectangle {
                visible: card.isNewPrice
                implicitWidth: npLabel.implicitWidth + 10
                implicitHeight: npLabel.implicitHeight + 4
                radius: 4
                color: "#F57C00"

                Label {
                    id: npLabel

                    anchors.centerIn: parent
                    text: "NP"
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: AppTheme.textOn("#F57C00")
                }
            }

            Label {
                objectName: "variantDescription"
                Layout.fillWidth: true
                text: card.description
                textFormat: Text.PlainText
                // A narrow panel leaves the description two lines before it cuts it.
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            ToolButton {
                objectName: "variantEditButton"
                Accessible.name: Tr.editVariant
                onClicked: card.editRequested()
                contentItem: AppIcon {
                    name: "edit"
                    size: 18
                    color: AppTheme.current.fieldLabel
                }
            }

            ToolButton {
                objectName: "variantDeleteButton"
                Accessible.name: Tr.delete
                onClicked: card.deleteRequested()
                contentItem: AppIcon {
                    name: "delete"
                    size: 18
                    color: "#D32F2F"
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: [
                    { label: Tr.baseline, quantity: card.baselineQuantityText,
                      amount: card.baselineAmountText, tint: "#6B7280", name: "variantBaseline" },
                    { label: Tr.approved, quantity: card.approvedQuantityText,
                      amount: card.approvedAmountText, tint: "#1565C0", name: "variantApproved" },
                    { label: Tr.difference, quantity: card.differenceQuantityText,
                      amount: card.differenceAmountText, tint: card.differenceColor,
                      name: "variantDifference" }
                ]

                delegate: Item {
                    id: figure

                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: figureColumn.implicitHeight

                    Rectangle {
                        visible: figure.index > 0
                        width: 1
                        height: parent.height
                        color: AppTheme.dark ? "#374151" : "#E5E7EB"
                    }

                    Column {
                        id: figureColumn

                        objectName: figure.modelData.name
                        x: 8
                        width: parent.width - 12
                        spacing: 2

                        Label {
                            width: parent.width
                            text: figure.modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            color: AppTheme.legible("#6B7280", card.color)
                        }

                        Label {
                            objectName: figure.modelData.name + "Quantity"
                            width: parent.width
                            text: figure.modelData.quantity
                            textFormat: Text.PlainText
                            // A figure is never cut: the currency goes below it when narrow.
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: AppTheme.legible(figure.modelData.tint, card.color)
                        }

                        Label {
                            objectName: figure.modelData.name + "Amount"
                            width: parent.width
                            text: figure.modelData.amount
                            textFormat: Text.PlainText
                            // A figure is never cut: the currency goes below it when narrow.
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: AppTheme.legible(figure.modelData.tint, card.color)
                        }
                    }
                }
            }
        }

        Label {
            visible: card.justification.length > 0
            Layout.fillWidth: true
            text: card.justification
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            font.italic: true
            color: AppTheme.legible("#6B7280", card.color)
        }
    }
}
