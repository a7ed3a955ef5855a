pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls
import QtQuick.Controls.Material

// The price-list picker: a panel over the right of the sheet listing the selected catalogue's
// items. A tap appends an item to the sheet; a press held for 150 ms drags it onto a place of
// the sheet, while the picker stays open.
Popup {
    id: picker

    readonly property color blue: "#1565C0"

    function show() {
        controller.reset()
        searchField.clear()
        picker.open()
    }

    objectName: "priceListPicker"
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    parent: Overlay.overlay
    readonly property real windowWidth: parent ? parent.width : 800
    readonly property real windowHeight: parent ? parent.height : 600
    width: picker.windowWidth < 416 ? picker.windowWidth - 16 : 400
    height: picker.windowHeight * 0.85
    x: picker.windowWidth - width - 8
    y: (picker.windowHeight - height) / 2

    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.12)
    }

    background: Rectangle {
        radius: 16
        color: AppTheme.current.surface
        border.width: 1
        border.color: AppTheme.current.border
    }

    PriceListPickerController {
        id: controller

        context: picker.contentItem
    }

    contentItem: ColumnLayout {
        spacing: 0

        // The header: the title, the count of rows added, and the catalogues.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerColumn.implicitHeight + 16
            color: picker.blue
            radius: 16

            Rectangle {
                id: topLeftRadiusHack

                anchors.bottom: parent.bottom
                width: parent.width
                height: 16
                color: picker.blue
            }

            ColumnLayout {
                id: headerColumn

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 8
                anchors.leftMargin: 16
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    SheetIcon {
                        glyph: "list"
                        size: 22
                        color: "white"
                    }

                    Label {
                        Layout.fillWidth: true
                        text: Tr.priceList
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: "white"
                    }

                    Rectangle {
                        objectName: "pickerInsertedBadgeBox"
                        visible: controller.insertedCount > 0
                        radius: 10
                        implicitWidth: badge.implicitWidth + 14
                        implicitHeight: 22
                        color: "#43A047"

                        Label {
                            id: badge

                            objectName: "pickerInsertedBadge"
                            anchors.centerIn: parent
                            text: "+" + controller.insertedCount
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: "white"
                        }
                    }

                    ToolButton {
                        objectName: "pickerClose"
                        implicitWidth: 40
                        implicitHeight: 40
                        padding: 0
                        Accessible.name: Tr.cancel
                        contentItem: Item {
                            SheetIcon {
                                anchors.centerIn: parent
                                glyph: "close"
                                size: 22
                                color: "white"
                            }
                        }
                        onClicked: picker.close()
                    }
                }

                ListView {
                    objectName: "pickerCatalogs"
                    visible: controller.showCatalogs
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    orientation: ListView.Horizontal
                    spacing: 6
                    clip: true
                    model: controller.catalogs
                    delegate: AbstractButton {
                        id: catalogChip

                        required property var modelData

                        objectName: "pickerCatalog_" + catalogChip.modelData.catalogId
                        implicitHeight: 28
                        implicitWidth: catalogName.implicitWidth + 24
                        background: Rectangle {
                            radius: 14
                            color: catalogChip.modelData.selected ? "white"
                                                                  : Qt.rgba(1, 1, 1, 0.2)
                        }
                        contentItem: Label {
                            id: catalogName

                            text: catalogChip.modelData.name
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 13
                            color: catalogChip.modelData.selected ? picker.blue : "white"
                        }
                        onClicked: controller.selectCatalog(catalogChip.modelData.catalogId)
                    }
                }
            }
        }

        TextField {
            id: searchField

            objectName: "pickerSearch"
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.bottomMargin: 4
            placeholderText: Tr.search
            leftPadding: 36
            onTextChanged: controller.searchText = searchField.text

            SheetIcon {
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                glyph: "search"
                size: 20
                color: AppTheme.current.fieldLabel
            }
        }

        ListView {
            objectName: "pickerCategories"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.preferredHeight: 34
            orientation: ListView.Horizontal
            spacing: 6
            clip: true
            model: controller.categoryChips
            delegate: AbstractButton {
                id: categoryChip

                required property var modelData
                readonly property bool selected: controller.category === categoryChip.modelData.value

                objectName: "pickerCategory_" + (categoryChip.modelData.value || "all")
                implicitHeight: 30
                implicitWidth: chipRow.implicitWidth + 20
                background: Rectangle {
                    radius: 15
                    color: categoryChip.selected ? picker.blue
                                                 : (AppTheme.current.dark ? "#374151" : "#F3F4F6")
                }
                contentItem: Item {
                    RowLayout {
                        id: chipRow

                        anchors.centerIn: parent
                        spacing: 6

                        Rectangle {
                            visible: categoryChip.modelData.value !== ""
                            width: 8
                            height: 8
                            radius: 4
                            color: categoryChip.modelData.color
                        }

                        Label {
                            text: categoryChip.modelData.value === "" ? Tr.all
                                                                       : categoryChip.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: categoryChip.selected ? Font.DemiBold : Font.Normal
                            color: categoryChip.selected ? "white" : AppTheme.current.fieldLabel
                        }
                    }
                }
                onClicked: controller.category = categoryChip.modelData.value
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 6

            Label {
                objectName: "pickerCount"
                Layout.fillWidth: true
                text: controller.countText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.current.fieldLabel
            }

            Label {
                text: Tr.tapToInsert
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.italic: true
                color: AppTheme.current.fieldLabel
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: AppTheme.current.divider
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                objectName: "pickerSpinner"
                anchors.centerIn: parent
                visible: controller.loading
                running: visible
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width - 32
                visible: !controller.loading
                         && (controller.loadError !== "" || controller.items.count === 0)
                spacing: 8

                Label {
                    objectName: "pickerEmpty"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: controller.loadError !== "" ? controller.loadError : Tr.noItemsFound
                    textFormat: Text.PlainText
                    color: controller.loadError !== "" ? AppTheme.failure
                                                       : AppTheme.current.fieldLabel
                }

                Button {
                    objectName: "pickerRetry"
                    Layout.alignment: Qt.AlignHCenter
                    visible: controller.loadError !== ""
                    text: Tr.retry
                    onClicked: controller.retry()
                }
            }

            ListView {
                id: itemList

                objectName: "pickerItems"
                anchors.fill: parent
                visible: !controller.loading && controller.loadError === ""
                clip: true
                model: controller.items
                boundsBehavior: Flickable.StopAtBounds
                delegate: PickerItemTile {
                    width: ListView.view.width
                    dragLayer: picker.parent
                    onTapped: itemId => controller.insert(itemId)
                }
            }
        }
    }
}
