pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// One price revision: its description and delete button, the contract price moving to the
// actual price with the variation, and the quantity, the tolerance and the compensation (or
// that the move stays within the tolerance). An exceeded tolerance rings the card in orange.
Item {
    id: card

    required property int index
    required property string description
    required property string contractPriceText
    required property string actualPriceText
    required property string variationText
    required property bool risen
    required property bool exceedsAlea
    required property string quantityText
    required property string aleaText
    required property string compensationText
    required property bool compensationPositive

    // The card's inks as they read on its surface, in either theme.
    readonly property color moveColor: AppTheme.legible(card.risen ? ModuleColors.increase
                                                                   : ModuleColors.decrease,
                                                        AppTheme.current.surface)
    readonly property color mutedInk: AppTheme.legible(ModuleColors.secondaryLabel,
                                                       AppTheme.current.surface)

    signal deleteRequested(int index)

    objectName: "revisionCard"
    implicitHeight: content.implicitHeight + 24

    // The shared small shadow, as a soft band under the card.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -2
        radius: AppTheme.cardRadius + 1
        color: "#0F000000"
    }

    Rectangle {
        anchors.fill: parent
        radius: AppTheme.cardRadius
        color: AppTheme.current.surface
        border.width: 1
        border.color: card.exceedsAlea ? Qt.rgba(ModuleColors.attention.r, ModuleColors.attention.g,
                                                 ModuleColors.attention.b, 0.25)
                                       : AppTheme.current.border
    }

    ColumnLayout {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "revisionDescription"
                Layout.fillWidth: true
                text: card.description
                textFormat: Text.PlainText
                // A narrow panel wraps the description rather than cut it.
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            ToolButton {
                objectName: "revisionDelete"
                implicitWidth: 32
                implicitHeight: 32
                padding: 4
                Accessible.name: Tr["delete"]
                contentItem: AppIcon {
                    name: "deleteOutline"
                    size: 18
                    color: ModuleColors.increase
                }
                onClicked: card.deleteRequested(card.index)
            }
        }

        // The move from the contract price to the actual one, side by side, or one above the
        // other with the arrow pointing down where side by side would cut the prices.
        GridLayout {
            id: prices

            readonly property bool stacked: content.width < 360

            Layout.fillWidth: true
            columns: prices.stacked ? 1 : 4
            rowSpacing: 4
            columnSpacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2

                Label {
                    text: Tr.contractPrice
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    font.pixelSize: 11
                    color: card.mutedInk
                }

                Label {
                    objectName: "revisionContractPrice"
                    text: card.contractPriceText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    font.pixelSize: 13
                    color: AppTheme.current.strongText
                }
            }

            AppIcon {
                rotation: prices.stacked ? 90 : 0
                name: "arrowForward"
                size: 16
                color: card.moveColor
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2

                Label {
                    text: Tr.actualPrice
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    font.pixelSize: 11
                    color: card.mutedInk
                }

                Label {
                    objectName: "revisionActualPrice"
                    text: card.actualPriceText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: card.moveColor
                }
            }

            ColumnLayout {
                spacing: 2

                Label {
                    Layout.alignment: prices.stacked ? Qt.AlignLeft : Qt.AlignRight
                    text: "Δ"
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: card.mutedInk
                }

                Label {
                    objectName: "revisionVariation"
                    Layout.alignment: prices.stacked ? Qt.AlignLeft : Qt.AlignRight
                    text: card.variationText
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: card.moveColor
                }
            }
        }

        // The chip moves under the quantity and the tolerance when the line is too narrow.
        Flow {
            Layout.fillWidth: true
            spacing: 12

            Label {
                height: Math.max(implicitHeight, chip.implicitHeight)
                verticalAlignment: Text.AlignVCenter
                text: card.quantityText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: card.mutedInk
            }

            Label {
                height: Math.max(implicitHeight, chip.implicitHeight)
                verticalAlignment: Text.AlignVCenter
                text: card.aleaText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: card.mutedInk
            }

            Rectangle {
                id: chip

                readonly property color tone: card.compensationPositive ? ModuleColors.attention
                                                                        : ModuleColors.decrease
                readonly property color fill: Qt.tint(AppTheme.current.surface,
                                                      Qt.rgba(tone.r, tone.g, tone.b, 0.12))

                objectName: "revisionCompensation"
                visible: card.exceedsAlea
                implicitWidth: chipText.implicitWidth + 16
                implicitHeight: chipText.implicitHeight + 6
                width: implicitWidth
                height: implicitHeight
                radius: AppTheme.chipRadius
                color: fill

                Label {
                    id: chipText

                    anchors.centerIn: parent
                    text: card.compensationText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: AppTheme.legible(chip.tone, chip.fill)
                }
            }

            Label {
                objectName: "revisionWithinAlea"
                visible: !card.exceedsAlea
                height: Math.max(implicitHeight, chip.implicitHeight)
                verticalAlignment: Text.AlignVCenter
                text: Tr.withinAlea
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.legible("#9CA3AF", AppTheme.current.surface)
            }
        }
    }
}
