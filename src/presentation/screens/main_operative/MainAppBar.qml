pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Material
import Quillbrook.App

// The project screen's application bar: home and the set-up form at the start, the project's
// name (with its archived badge) and the sheet's count and total in the middle, and the menu of
// the e-mails and the signature at the end. A read-only screen's bar is grey and has no menu.
ToolBar {
    id: bar

    required property MainOperativeController controller
    readonly property bool readOnly: bar.controller.readOnly
    readonly property color foreground: bar.readOnly ? "white" : AppTheme.current.appBarForeground

    signal homeRequested
    signal editRequested
    signal emailRequested(string kind)
    signal signatureRequested

    objectName: "mainAppBar"
    implicitHeight: AppTheme.toolbarHeight
    Material.elevation: 0
    Material.background: bar.readOnly ? "#616161" : AppTheme.current.appBarBackground
    Material.foreground: bar.foreground

    // The leading area and the actions are as wide as each other, so the title stays centred.
    readonly property int sideWidth: 78

    Row {
        id: leading

        x: 8
        width: bar.sideWidth - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        ToolButton {
            id: homeButton

            // Hidden from the click until the pointer leaves: the tip never stays over the
            // page the click opens, whatever became of the pointer's leave.
            property bool tipDismissed: false

            objectName: "mainHomeButton"
            width: 32
            height: 32
            padding: 0
            contentItem: AppIcon {
                name: "home"
                size: 18
                color: bar.foreground
            }
            hoverEnabled: true
            onHoveredChanged: if (!hovered) homeButton.tipDismissed = false
            ToolTip.text: Tr.mainMenu
            ToolTip.visible: hovered && !pressed && !homeButton.tipDismissed
            ToolTip.delay: AppTheme.tooltipDelay
            ToolTip.timeout: AppTheme.tooltipTimeout
            Accessible.name: Tr.mainMenu
            onClicked: {
                homeButton.tipDismissed = true
                bar.homeRequested()
            }
        }

        ToolButton {
            objectName: "mainEditConfigButton"
            width: 32
            height: 32
            padding: 0
            contentItem: AppIcon {
                name: "chevronLeft"
                size: 22
                color: bar.foreground
            }
            Accessible.name: Tr.editConfig
            onClicked: bar.editRequested()
        }
    }

    ColumnLayout {
        x: bar.sideWidth
        width: bar.width - 2 * bar.sideWidth
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            // As wide as the badge and the name, so that both stand centred together.
            Layout.fillWidth: false
            Layout.maximumWidth: parent.width
            spacing: 6

            Rectangle {
                objectName: "archivedBadge"
                visible: bar.readOnly
                Layout.preferredWidth: badgeText.implicitWidth + 12
                Layout.preferredHeight: 18
                radius: 4
                color: "#37474F"

                Label {
                    id: badgeText

                    anchors.centerIn: parent
                    text: Tr.archived
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }

            Label {
                objectName: "mainTitle"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                text: bar.controller.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: AppTheme.appBarTitleSize - 2
                font.weight: Font.DemiBold
                font.letterSpacing: AppTheme.appBarTitleSpacing
                color: bar.foreground
            }
        }

        Label {
            objectName: "mainSubtitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            text: bar.controller.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            color: bar.foreground
            opacity: 0.85
        }
    }

    ToolButton {
        id: menuButton

        objectName: "mainMenuButton"
        visible: !bar.readOnly
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        contentItem: Item {
            SheetIcon {
                anchors.centerIn: parent
                glyph: "more"
                size: 22
                color: bar.foreground
            }
        }
        Accessible.name: Tr.menuMore
        onClicked: menu.open()

        AppMenu {
            id: menu

            objectName: "mainMenu"
            x: menuButton.width - width
            y: menuButton.height

            MenuItem {
                objectName: "menuEmailPdf"
                text: Tr.sendPdfByEmail
                onTriggered: bar.emailRequested("pdf")
            }

            MenuItem {
                objectName: "menuEmailExcel"
                text: Tr.sendExcelByEmail
                onTriggered: bar.emailRequested("excel")
            }

            MenuItem {
                objectName: "menuEmailBoth"
                text: Tr.sendBothByEmail
                onTriggered: bar.emailRequested("both")
            }

            MenuSeparator {}

            MenuItem {
                id: signatureItem

                objectName: "menuSignature"
                text: bar.controller.signatureLabel
                onTriggered: bar.signatureRequested()

                contentItem: Row {
                    leftPadding: 4
                    spacing: 12

                    AppIcon {
                        objectName: "menuSignatureIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "draw"
                        size: 18
                        color: bar.controller.hasSignature ? "#00897B" : "#9E9E9E"
                    }

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: signatureItem.text
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }
}
