pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The takeoff sheet: the header bar (toolbar or selection bar), the search bar, the list of row
// cards with their section strips, and the grand total bar below.
Item {
    id: table

    objectName: "computationTable"

    readonly property alias controller: controller
    readonly property alias list: list
    // What a row card shows once its details are open; none leaves each card its own editor.
    property Component detailsComponent: null

    function askDelete(rowId) {
        deleteDialog.rowId = rowId
        deleteDialog.message = controller.deleteQuestion(rowId)
        deleteDialog.open()
    }

    ComputationTableController {
        id: controller

        context: table
    }

    Connections {
        target: controller

        function onScrollToEndRequested() {
            if (!list.visible) {
                return
            }
            scroll.to = Math.max(list.originY - list.topMargin,
                                 list.originY + list.contentHeight + list.bottomMargin
                                 - list.height)
            scroll.restart()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "sheetHeaderBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            color: AppTheme.current.surface

            Rectangle {
                objectName: "sheetHeaderTint"
                anchors.fill: parent
                color: controller.headerTint
            }

            SheetToolbar {
                anchors.fill: parent
                visible: !controller.selectionMode
                controller: controller
            }

            SelectionBar {
                anchors.fill: parent
                visible: controller.selectionMode
                controller: controller
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.current.divider
            }
        }

        SearchBar {
            Layout.fillWidth: true
            visible: controller.showSearch
            controller: controller
        }

        Label {
            objectName: "sheetError"
            Layout.fillWidth: true
            visible: controller.error.length > 0
            padding: 8
            leftPadding: 16
            text: controller.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            background: Rectangle {
                color: AppTheme.failure
            }
        }

        Item {
            id: listArea

            objectName: "sheetListArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            BusyIndicator {
                objectName: "sheetSpinner"
                anchors.centerIn: parent
                visible: controller.loading
                running: visible
            }

            EmptySheetZone {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: !controller.loading && !controller.hasRows
                hovering: controller.rows.dropSlot >= 0
            }

            ListView {
                id: list

                objectName: "sheetList"
                anchors.fill: parent
                visible: !controller.loading && controller.hasRows
                model: controller.rows
                reuseItems: true
                cacheBuffer: 400
                boundsBehavior: Flickable.StopAtBounds
                // Margins and an item of the content in place of a header and a footer: Qt 6.4
                // cannot build a view's inline header or footer in this file.
                topMargin: 8
                bottomMargin: endIndicator.visible ? endIndicator.height + 16 : 16

                DropIndicator {
                    id: endIndicator

                    parent: list.contentItem
                    y: list.originY + list.contentHeight + 4
                    width: list.width
                    visible: controller.rows.dropAtEnd
                }

                ScrollBar.vertical: ScrollBar {}

                delegate: SheetRowBlock {
                    width: ListView.view.width
                    controller: controller
                    list: list
                    detailsComponent: table.detailsComponent
                    onDeleteRequested: rowId => table.askDelete(rowId)
                }

                NumberAnimation {
                    id: scroll

                    target: list
                    property: "contentY"
                    duration: 300
                    easing.type: Easing.OutCubic
                    // The target came from the list's estimated height, which grows as the
                    // rows near the end are built: the last step lands on the real end.
                    onFinished: {
                        if (!list.atYEnd) {
                            list.positionViewAtEnd()
                        }
                    }
                }
            }
        }

        GrandTotalBar {
            Layout.fillWidth: true
        }
    }

    SheetConfirmDialog {
        id: deleteDialog

        property string rowId

        objectName: "deleteRowDialog"
        title: Tr.deleteRow
        onAnswered: yes => {
            if (yes) {
                controller.deleteRow(deleteDialog.rowId)
            }
        }
    }
}
