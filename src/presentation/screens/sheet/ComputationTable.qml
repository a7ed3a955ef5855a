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
    readonly property alias actions: actions
    readonly property alias list: list
    // What a row card shows once its details are open; none leaves each card its own editor.
    property Component detailsComponent: null

    function askDelete(rowId) {
        // A certified measurement stays: the message says so in place of the question.
        if (controller.refuseCertifiedDelete(rowId)) {
            return
        }
        deleteDialog.rowId = rowId
        deleteDialog.message = controller.deleteQuestion(rowId)
        deleteDialog.open()
    }

    ComputationTableController {
        id: controller

        context: table
    }

    SheetActionsController {
        id: actions

        table: controller
        context: table
        // A read-only screen disables the sheet: nothing changes it from here either.
        readOnly: !table.enabled
    }

    Connections {
        target: actions

        function onViewActionRequested(value) {
            switch (value) {
            case "price_list":
                picker.show()
                break
            case "preview":
                Navigation.openPreview(table)
                break
            case "summary":
                Navigation.openSummary(table)
                break
            case "import_csv":
                importDialog.show().then(count => {
                    if (count !== null && table.visible) {
                        actions.reportImport(count)
                    }
                })
                break
            case "save_template":
                saveTemplateDialog.open()
                break
            case "load_template":
                actions.templates().then(found => {
                    if (found.length > 0 && table.visible) {
                        loadTemplateDialog.templates = found
                        loadTemplateDialog.open()
                    }
                })
                break
            case "clear":
                // Given at each opening: texts bound while the dialog is closed loop on its
                // height as the window lays out.
                clearAllDialog.message = Tr.clearAllUndoable
                clearAllDialog.confirmText = Tr.clearAll
                clearAllDialog.open()
                break
            }
        }
    }

    Connections {
        target: controller

        function onScrollToEndRequested() {
            if (!list.visible) {
                return
            }
            list.keepsEnd = false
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
                actions: actions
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

                // After a scroll to the end the list stays there while the rows near the end are
                // still laid out and refine its estimated height, until the user moves the list
                // or the focus moves to a field or a button of a card.
                property bool keepsEnd: false

                function stayAtEnd() {
                    if (list.keepsEnd && !list.moving && !list.atYEnd) {
                        list.positionViewAtEnd()
                    } else if (!list.moving && !scroll.running) {
                        // Rows taken away (an undo, a delete) shorten the content under a list
                        // scrolled near its end: the list comes back within its rows rather
                        // than showing empty room with the first cards above its top.
                        const end = Math.max(list.originY - list.topMargin,
                                             list.originY + list.contentHeight
                                             + list.bottomMargin - list.height)
                        if (list.contentY > end + 0.5) {
                            list.contentY = end
                        }
                    }
                }

                onContentHeightChanged: Qt.callLater(list.stayAtEnd)
                onOriginYChanged: Qt.callLater(list.stayAtEnd)
                onMovementStarted: list.keepsEnd = false
                onMovementEnded: Qt.callLater(list.stayAtEnd)

                Connections {
                    target: list.Window.window

                    function onActiveFocusItemChanged() {
                        list.keepsEnd = false
                    }
                }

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
                    // Named through the table: inside the delegate a bare name finds the
                    // delegate's own property of that name before the table's id.
                    controller: table.controller
                    list: table.list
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
                        list.keepsEnd = true
                        if (!list.atYEnd) {
                            list.positionViewAtEnd()
                        }
                        Qt.callLater(list.stayAtEnd)
                    }
                }
            }
        }

        GrandTotalBar {
            Layout.fillWidth: true
        }
    }

    // The list area takes items dragged from the price-list picker and item files dragged from
    // the desktop.
    DropArea {
        id: dropArea

        readonly property string itemKey: "quillbrook/price-list-item"
        property bool fileHovering: false

        // The shown slot under the pointer, the list's scroll taken into account.
        function slotAt(x, y) {
            if (!controller.hasRows) {
                return 0
            }
            const contentY = y + list.contentY
            const row = list.indexAt(x, contentY)
            const block = row >= 0 ? list.itemAtIndex(row) : null
            return controller.rows.dropSlotAt(row, block ? contentY - block.y : 0,
                                              block ? block.height : 0, contentY < list.originY)
        }

        objectName: "sheetDropArea"
        x: listArea.x
        y: listArea.y
        width: listArea.width
        height: listArea.height
        enabled: !actions.readOnly

        onEntered: drag => {
            if (drag.hasUrls) {
                dropArea.fileHovering = true
            } else if (drag.keys.indexOf(dropArea.itemKey) >= 0) {
                controller.rows.dropSlot = dropArea.slotAt(drag.x, drag.y)
            } else {
                drag.accepted = false
            }
        }
        onPositionChanged: drag => {
            if (!dropArea.fileHovering) {
                controller.rows.dropSlot = dropArea.slotAt(drag.x, drag.y)
            }
        }
        onExited: {
            dropArea.fileHovering = false
            controller.rows.dropSlot = -1
        }
        onDropped: drop => {
            if (dropArea.fileHovering) {
                dropArea.fileHovering = false
                AppContainer.fileDrops.deliver(drop.urls)
                drop.accept(Qt.CopyAction)
                return
            }
            const itemId = drop.source ? drop.source.itemId : ""
            if (!controller.hasRows) {
                actions.dropItemOnEmpty(itemId)
            } else {
                actions.dropItem(itemId, dropArea.slotAt(drop.x, drop.y))
            }
            drop.accept()
        }

        Rectangle {
            objectName: "sheetFileHoverBorder"
            anchors.fill: parent
            color: "transparent"
            border.width: 2
            border.color: "#26A69A"
            opacity: dropArea.fileHovering ? 1 : 0
            visible: opacity > 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                }
            }
        }
    }

    PriceListPickerDialog {
        id: picker
    }

    SaveTemplateDialog {
        id: saveTemplateDialog

        onConfirmedName: name => actions.saveTemplate(name)
    }

    LoadTemplateDialog {
        id: loadTemplateDialog

        onChosen: templateId => actions.loadTemplate(templateId)
        onDeleteRequested: (templateId, name) => {
            deleteTemplateDialog.templateId = templateId
            deleteTemplateDialog.message = actions.deleteTemplateQuestion(name)
            deleteTemplateDialog.open()
        }
    }

    SheetConfirmDialog {
        id: deleteTemplateDialog

        property string templateId

        objectName: "deleteTemplateDialog"
        title: Tr.loadTemplate
        onAnswered: yes => {
            if (yes) {
                actions.deleteTemplate(deleteTemplateDialog.templateId)
            }
        }
    }

    ImportDialog {
        id: importDialog
    }

    SheetConfirmDialog {
        id: clearAllDialog

        objectName: "clearAllDialog"
        title: Tr.clearAll
        onAnswered: yes => {
            if (yes) {
                actions.clearAll()
            }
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
