pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One entry of the sheet's list: the drop indicator, the section header, the row card and the
// section subtotal, as the row's roles say. Dragged by the card's handle, it lifts and follows
// the pointer; dropped, it asks the sheet to move the row to where the pointer is.
Item {
    id: block

    required property int index
    required property string rowId
    required property string orderText
    required property string description
    required property string category
    required property bool categoryLocked
    required property string customNote
    required property string sectionName
    required property string sectionLabel
    required property string zoneId
    required property string zoneName
    required property string amountText
    required property string quantityText
    required property string multiplierText
    required property bool hasNegativeMultiplier
    required property bool hasNotes
    required property bool isLinkedToPrice
    required property string accessibleName
    required property bool certified
    required property string certificateLabel
    required property string certificateText
    required property bool sectionHeader
    required property bool sectionSubtotal
    required property string subtotalText
    required property string subtotalLabel
    required property bool dropBefore
    required property bool selected
    required property bool expanded

    required property ComputationTableController controller
    required property ListView list
    property Component detailsComponent: null

    // The pointer's offset from where the drag began, while the block is lifted.
    property real dragShift: 0
    property bool lifted: false
    property real dragStartY: 0

    signal deleteRequested(string rowId)

    function beginDrag(sceneY) {
        block.dragStartY = sceneY
        block.dragShift = 0
        block.lifted = true
    }

    function moveDrag(sceneY) {
        block.dragShift = sceneY - block.dragStartY
    }

    // The row under the pointer takes the dragged one's place: before it when it stands above,
    // after it when below.
    function endDrag(sceneY) {
        const inList = block.list.mapFromItem(null, 0, sceneY)
        let target = block.list.indexAt(block.list.width / 2, inList.y + block.list.contentY)
        if (target < 0) {
            target = inList.y < 0 ? 0 : block.list.count - 1
        }
        const from = block.index
        block.lifted = false
        block.dragShift = 0
        block.controller.moveRow(from, target > from ? target + 1 : target)
    }

    implicitHeight: column.implicitHeight
    z: block.lifted ? 10 : 0

    ListView.onPooled: {
        block.lifted = false
        block.dragShift = 0
    }

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0
        transform: Translate {
            y: block.dragShift
        }
        scale: block.lifted ? 1.02 : 1.0

        Behavior on scale {
            NumberAnimation {
                duration: 150
                easing.type: Easing.OutCubic
            }
        }

        DropIndicator {
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            visible: block.dropBefore
        }

        Rectangle {
            objectName: "sectionHeader"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 8
            Layout.preferredHeight: 32
            visible: block.sectionHeader
            radius: 6
            color: AppTheme.current.dark ? "#1E3A5F" : "#E3F2FD"

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8

                SheetIcon {
                    glyph: "folder"
                    size: 16
                    color: AppTheme.current.dark ? "#90CAF9" : "#1565C0"
                }

                Label {
                    objectName: "sectionHeaderLabel"
                    Layout.fillWidth: true
                    text: block.sectionLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.weight: Font.DemiBold
                    font.pixelSize: 13
                    color: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
                }
            }
        }

        ComputationRowWidget {
            id: card

            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            controller: block.controller
            rowId: block.rowId
            orderText: block.orderText
            description: block.description
            category: block.category
            categoryLocked: block.categoryLocked
            customNote: block.customNote
            sectionName: block.sectionName
            sectionLabel: block.sectionLabel
            zoneName: block.zoneName
            amountText: block.amountText
            quantityText: block.quantityText
            multiplierText: block.multiplierText
            hasNegativeMultiplier: block.hasNegativeMultiplier
            hasNotes: block.hasNotes
            isLinkedToPrice: block.isLinkedToPrice
            accessibleName: block.accessibleName
            certified: block.certified
            certificateLabel: block.certificateLabel
            certificateText: block.certificateText
            selectionMode: block.controller.selectionMode
            selected: block.selected
            expanded: block.expanded
            lifted: block.lifted
            detailsComponent: block.detailsComponent
            onDragStarted: sceneY => block.beginDrag(sceneY)
            onDragMoved: sceneY => block.moveDrag(sceneY)
            onDragEnded: sceneY => block.endDrag(sceneY)
            onDeleteRequested: block.deleteRequested(block.rowId)
        }

        Rectangle {
            objectName: "sectionSubtotal"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Layout.rightMargin: 8
            Layout.bottomMargin: 8
            Layout.preferredHeight: 32
            visible: block.sectionSubtotal
            radius: 6
            color: AppTheme.current.dark ? "#1F2937" : "#F1F5F9"

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8

                SheetIcon {
                    glyph: "sum"
                    size: 16
                    color: AppTheme.current.fieldLabel
                }

                Label {
                    objectName: "subtotalLabel"
                    Layout.fillWidth: true
                    text: block.subtotalLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: AppTheme.current.fieldLabel
                }

                Label {
                    objectName: "subtotalAmount"
                    text: block.subtotalText
                    textFormat: Text.PlainText
                    font.weight: Font.Bold
                    font.pixelSize: 13
                    color: AppTheme.current.strongText
                }
            }
        }
    }
}
