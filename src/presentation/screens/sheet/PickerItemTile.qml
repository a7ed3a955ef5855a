pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One item of the picker: its trade's dot, its name and description, its unit price. A tap
// inserts it; a press held for 150 ms drags a card of it onto the sheet.
Item {
    id: tile

    required property string itemId
    required property string name
    required property string descriptionLine
    required property string priceText
    required property string unitText
    required property color dotColor
    // Where the dragged card is drawn while it is dragged, over the whole window.
    required property Item dragLayer

    signal tapped(string itemId)

    objectName: "pickerItemTile"
    implicitHeight: 60
    opacity: card.Drag.active ? 0.3 : 1

    Rectangle {
        anchors.fill: parent
        color: area.pressed && !card.Drag.active ? AppTheme.current.divider : "transparent"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 10

        Rectangle {
            width: 10
            height: 10
            radius: 5
            color: tile.dotColor
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            Label {
                objectName: "pickerItemName"
                Layout.fillWidth: true
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            Label {
                Layout.fillWidth: true
                visible: tile.descriptionLine !== ""
                text: tile.descriptionLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: AppTheme.current.fieldLabel
            }
        }

        ColumnLayout {
            spacing: 0

            Label {
                Layout.alignment: Qt.AlignRight
                text: tile.priceText
                textFormat: Text.PlainText
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            Label {
                Layout.alignment: Qt.AlignRight
                text: tile.unitText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: AppTheme.current.fieldLabel
            }
        }

        SheetIcon {
            glyph: "dragHandle"
            size: 20
            color: "#9E9E9E"
        }
    }

    MouseArea {
        id: area

        anchors.fill: parent
        pressAndHoldInterval: 150
        drag.threshold: 0
        onClicked: tile.tapped(tile.itemId)
        onPressAndHold: mouse => {
            // The card is held at the tile's own offset from the pointer.
            const at = tile.mapToItem(tile.dragLayer, 0, 0)
            card.parent = tile.dragLayer
            card.x = at.x
            card.y = at.y
            card.Drag.hotSpot.x = mouse.x
            card.Drag.hotSpot.y = mouse.y
            area.drag.target = card
            card.Drag.active = true
        }
        function endDrag() {
            card.Drag.active = false
            area.drag.target = null
            card.parent = tile
        }

        onReleased: {
            if (card.Drag.active) {
                card.Drag.drop()
                area.endDrag()
            }
        }
        onCanceled: {
            if (card.Drag.active) {
                card.Drag.cancel()
                area.endDrag()
            }
        }
    }

    // The dragged card: blue, 280 pixels wide, with the item's name and unit price.
    Rectangle {
        id: card

        readonly property string itemId: tile.itemId

        objectName: "pickerDragCard"
        visible: card.Drag.active
        width: 280
        height: 56
        radius: 10
        color: "#1565C0"
        Drag.keys: ["quillbrook/price-list-item"]
        Drag.source: card

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8

            SheetIcon {
                glyph: "dragHandle"
                size: 20
                color: "white"
            }

            Label {
                Layout.fillWidth: true
                text: tile.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.weight: Font.DemiBold
                color: "white"
            }

            Label {
                text: tile.priceText
                textFormat: Text.PlainText
                color: "white"
            }
        }
    }
}
