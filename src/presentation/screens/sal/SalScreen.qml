pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The progress payment certificates of the open project: what no certificate covers yet, the
// closing of a period and the certificates newest first. Embedded (the module panel's form) it
// has no bar and puts the closing button at its top; as a page of its own the bar carries it.
Page {
    id: screen

    property bool embedded: false
    readonly property SalController controller: controller

    function startClosing() {
        if (controller.prepareClosing()) {
            closeDialog.open()
        }
    }

    objectName: "salScreen"

    SalController {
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
        title: Tr.salHistory
        showBack: true
        onHomeRequested: Navigation.goHome(screen)

        ToolButton {
            objectName: "salBarGenerateButton"
            visible: controller.hasUnpaid
            enabled: !controller.closing
            ToolTip.visible: hovered
            ToolTip.text: Tr.generateSAL
            Accessible.name: Tr.generateSAL
            onClicked: screen.startClosing()
            contentItem: AppIcon {
                name: "receiptLong"
                size: 22
                color: AppTheme.current.appBarForeground
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Button {
            id: generate

            objectName: "salGenerateButton"
            visible: screen.embedded && controller.hasUnpaid
            enabled: !controller.closing
            Layout.leftMargin: 12
            Layout.topMargin: 8
            topInset: 0
            bottomInset: 0
            leftPadding: 12
            rightPadding: 14
            // Tonal: a light fill in the accent's family.
            background: Rectangle {
                implicitHeight: 36
                radius: 18
                color: AppTheme.current.dark ? (generate.down ? "#274B78" : "#1E3A5F")
                                             : (generate.down ? "#BBDEFB" : "#E3F2FD")
                opacity: generate.enabled ? 1 : 0.5
            }
            onClicked: screen.startClosing()
            contentItem: Row {
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "receiptLong"
                    size: 18
                    color: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
                }

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.generateSAL
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: AppTheme.current.dark ? "#90CAF9" : "#0D47A1"
                }
            }
        }

        // What no certificate covers yet.
        Rectangle {
            objectName: "salUnpaidBanner"
            visible: controller.hasUnpaid
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: screen.embedded ? 0 : 12
            implicitHeight: bannerRow.implicitHeight + 20
            radius: 10
            color: AppTheme.current.dark ? "#3A2E12" : "#FFF8E1"
            border.width: 1
            border.color: AppTheme.current.dark ? "#6D5317" : "#FFE082"

            RowLayout {
                id: bannerRow

                anchors.fill: parent
                anchors.margins: 10
                spacing: 8

                AppIcon {
                    name: "clipboard"
                    size: 20
                    color: "#F57C00"
                }

                Label {
                    objectName: "salUnpaidText"
                    Layout.fillWidth: true
                    text: controller.unpaidText
                    textFormat: Text.PlainText
                    // The amount beside it stays whole: the text takes a second line.
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppTheme.current.dark ? "#FFD54F" : "#8D6E00"
                }

                Label {
                    objectName: "salUnpaidAmount"
                    text: controller.unpaidAmountText
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: AppTheme.current.dark ? "#FFD54F" : "#8D6E00"
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "salEmpty"
                visible: controller.empty
                anchors.centerIn: parent
                width: Math.max(0, parent.width - 32)
                spacing: 12

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "receiptLong"
                    size: 64
                    color: AppTheme.current.dark ? "#4B5563" : "#D1D5DB"
                }

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: Tr.noSalYet
                    textFormat: Text.PlainText
                    color: AppTheme.legible("#6B7280", AppTheme.current.scaffold)
                }
            }

            ListView {
                objectName: "salCards"
                visible: !controller.empty
                anchors.fill: parent
                clip: true
                spacing: 10
                topMargin: 4
                bottomMargin: 12
                reuseItems: true
                model: controller.cards
                boundsBehavior: Flickable.StopAtBounds

                delegate: SalCard {
                    width: ListView.view.width - 24
                    x: 12
                }
            }
        }
    }

    SalCloseDialog {
        id: closeDialog

        controller: controller
        onConfirmed: controller.closePeriod()
    }
}
