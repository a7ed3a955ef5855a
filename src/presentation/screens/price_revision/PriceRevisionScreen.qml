pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The run's price revisions: each card shows how far its price moved against the tolerance
// and what that move is worth; the banner totals the compensations. Embedded in the module
// panel it has an action row with the add button; as a page of its own the add button sits
// in its bar.
Item {
    id: screen

    property bool embedded: false

    function openAddDialog() {
        addDialog.open()
    }

    objectName: "priceRevisionScreen"

    PriceRevisionController {
        id: controller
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
        title: Tr.priceRevision
        showBack: true

        ToolButton {
            objectName: "addRevisionAction"
            ToolTip.visible: hovered
            ToolTip.text: Tr.addRevision
            contentItem: AppIcon {
                name: "add"
                size: 22
                color: AppTheme.current.appBarForeground
            }
            onClicked: screen.openAddDialog()
        }
    }

    ColumnLayout {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 10

        RowLayout {
            visible: screen.embedded
            Layout.fillWidth: true

            // A tonal button: the primary colour's light tone behind its text.
            AbstractButton {
                id: addButton

                readonly property color tone: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"

                objectName: "addRevisionButton"
                implicitWidth: addRow.implicitWidth + 28
                implicitHeight: 36
                hoverEnabled: true
                Accessible.name: Tr.addRevision
                onClicked: screen.openAddDialog()

                background: Rectangle {
                    radius: 18
                    color: AppTheme.current.dark ? (addButton.hovered ? "#24466F" : "#1E3A5F")
                                                 : (addButton.hovered ? "#D0E7FB" : "#E3F2FD")
                }
                contentItem: Item {
                    Row {
                        id: addRow

                        anchors.centerIn: parent
                        spacing: 6

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "add"
                            size: 18
                            color: addButton.tone
                        }

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.addRevision
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: addButton.tone
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }

        Rectangle {
            objectName: "totalCompensationBanner"
            readonly property color tone: controller.totalAboveZero ? ModuleColors.attention
                                                                     : ModuleColors.decrease
            readonly property color fill: Qt.tint(AppTheme.current.scaffold,
                                                  Qt.rgba(tone.r, tone.g, tone.b, 0.1))
            // The tone as a text reads on the banner.
            readonly property color ink: AppTheme.legible(tone, fill)
            visible: !controller.empty
            Layout.fillWidth: true
            implicitHeight: Math.max(48, bannerRow.implicitHeight + 16)
            radius: 10
            color: fill
            border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.35)

            // The total beside its name, or below it where the name would have to break.
            GridLayout {
                id: bannerRow

                readonly property bool stacked: bannerRow.width < 360

                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                columnSpacing: 8
                rowSpacing: 2

                AppIcon {
                    Layout.row: 0
                    Layout.column: 0
                    Layout.rowSpan: bannerRow.stacked ? 2 : 1
                    name: "currencyExchange"
                    size: 20
                    color: parent.parent.ink
                }

                Label {
                    Layout.row: 0
                    Layout.column: 1
                    Layout.fillWidth: true
                    text: Tr.totalCompensation
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 14
                    color: parent.parent.ink
                }

                Label {
                    Layout.row: bannerRow.stacked ? 1 : 0
                    Layout.column: bannerRow.stacked ? 1 : 2
                    objectName: "totalCompensationText"
                    text: controller.totalCompensationText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: parent.parent.ink
                }
            }
        }

        ListView {
            id: list

            objectName: "revisionList"
            visible: !controller.empty
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            model: controller.revisions
            boundsBehavior: Flickable.StopAtBounds

            delegate: RevisionCard {
                width: ListView.view.width
                onDeleteRequested: index => {
                    ConfirmAction.show(screen, Tr.deleteConfirm, Tr["delete"], answer => {
                        if (answer === true) {
                            controller.remove(index)
                        }
                    })
                }
            }
        }

        ColumnLayout {
            visible: controller.empty
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12

            Item {
                Layout.fillHeight: true
            }

            AppIcon {
                visible: !screen.embedded
                Layout.alignment: Qt.AlignHCenter
                name: "currencyExchange"
                size: 64
                color: ModuleColors.secondaryLabel
            }

            Label {
                objectName: "noRevisions"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: Tr.noRevisions
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: AppTheme.legible(ModuleColors.secondaryLabel, AppTheme.current.scaffold)
            }

            Item {
                Layout.fillHeight: true
            }
        }
    }

    AddRevisionDialog {
        id: addDialog

        controller: controller
    }
}
