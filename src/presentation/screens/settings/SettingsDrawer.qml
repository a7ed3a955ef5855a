pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The settings panel of the home screen, 340 pixels wide from the right edge over a scrim: the
// account, language and theme, the recycle bin, the support links the build has, signing in
// or out, and the version. It lies inside the home page, so a page pushed from it covers it
// and it is still open when that page closes.
Item {
    id: drawer

    // The home screen's count of recycle-bin entries: a badge when there is one or more.
    property int binCount: 0
    readonly property bool opened: position > 0.5
    property real position: 0
    readonly property alias controller: controller

    signal recycleBinRequested

    function open() {
        slide.to = 1
        slide.restart()
    }

    function close() {
        slide.to = 0
        slide.restart()
    }

    visible: position > 0

    SettingsController {
        id: controller
    }

    NumberAnimation {
        id: slide

        target: drawer
        property: "position"
        duration: 220
        easing.type: Easing.OutCubic
    }

    Rectangle {
        objectName: "settingsScrim"
        anchors.fill: parent
        color: "black"
        opacity: 0.4 * drawer.position

        MouseArea {
            anchors.fill: parent
            onClicked: drawer.close()
        }
    }

    Item {
        id: panel

        objectName: "settingsDrawer"
        width: Math.min(340, drawer.width)
        height: drawer.height
        x: drawer.width - width * drawer.position
        clip: true

        // Taps on the panel stay on it.
        MouseArea {
            anchors.fill: parent
        }

        GradientBackground {
            anchors.fill: parent
        }

        Flickable {
            anchors.fill: parent
            contentHeight: content.height
            boundsBehavior: Flickable.StopAtBounds

            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: content

                width: parent.width
                topPadding: 24
                bottomPadding: 24

                Rectangle {
                    objectName: "settingsAccountCard"
                    visible: controller.accountUser
                    x: 16
                    width: parent.width - 32
                    height: visible ? 72 : 0
                    radius: AppTheme.cardRadius
                    color: "#1FFFFFFF"
                    border.width: 1
                    border.color: "#33FFFFFF"

                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 12

                        AccountAvatar {
                            size: 42
                            letter: controller.avatarLetter
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Label {
                                Layout.fillWidth: true
                                visible: controller.displayName.length > 0
                                text: controller.displayName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                color: "white"
                            }

                            Label {
                                objectName: "settingsAccountEmail"
                                Layout.fillWidth: true
                                text: controller.email
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 13
                                color: "#F2FFFFFF"
                            }
                        }
                    }
                }

                Item {
                    visible: controller.accountUser
                    width: 1
                    height: 8
                }

                SettingsSectionHeader {
                    text: Tr.settings
                }

                SettingsTile {
                    iconName: "language"
                    title: Tr.appLanguage

                    Row {
                        spacing: 6

                        Repeater {
                            model: [
                                { code: "fr", label: "FR" },
                                { code: "en", label: "EN" },
                                { code: "it", label: "IT" }
                            ]

                            SettingsChip {
                                required property var modelData

                                objectName: "languageChip_" + modelData.code
                                text: modelData.label
                                current: AppContainer.languageNotifierProvider.code === modelData.code
                                onClicked: AppContainer.languageNotifierProvider.code = modelData.code
                            }
                        }
                    }
                }

                SettingsTile {
                    iconName: "darkMode"
                    title: Tr.darkMode

                    Row {
                        spacing: 6

                        Repeater {
                            model: [
                                { mode: "light", icon: "lightMode" },
                                { mode: "system", icon: "systemMode" },
                                { mode: "dark", icon: "darkMode" }
                            ]

                            SettingsChip {
                                required property var modelData

                                objectName: "themeChip_" + modelData.mode
                                iconName: modelData.icon
                                current: AppContainer.themeModeProvider.mode === modelData.mode
                                onClicked: {
                                    const theme = AppContainer.themeModeProvider
                                    if (modelData.mode === "light") {
                                        theme.setLight()
                                    } else if (modelData.mode === "dark") {
                                        theme.setDark()
                                    } else {
                                        theme.setSystem()
                                    }
                                }
                            }
                        }
                    }
                }

                // The currency of new projects is chosen in each project's set-up form.
                SettingsTile {
                    iconName: "currency"
                    title: Tr.defaultCurrency
                    subtitle: "EUR / FCFA"
                    tappable: true
                }

                SettingsDivider {}

                SettingsSectionHeader {
                    text: Tr.dataManagement
                }

                SettingsTile {
                    objectName: "settingsRecycleBin"
                    iconName: "delete"
                    title: Tr.recycleBin
                    tappable: true
                    chevron: drawer.binCount === 0
                    onClicked: drawer.recycleBinRequested()

                    Rectangle {
                        objectName: "recycleBinBadge"
                        visible: drawer.binCount > 0
                        width: Math.max(22, badgeText.implicitWidth + 12)
                        height: 22
                        radius: 11
                        color: AppTheme.failure

                        Label {
                            id: badgeText

                            anchors.centerIn: parent
                            text: String(drawer.binCount)
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: "white"
                        }
                    }
                }

                SettingsDivider {}

                Column {
                    objectName: "settingsSupport"
                    width: parent.width
                    visible: controller.supportLinks.length > 0

                    SettingsSectionHeader {
                        text: Tr.support
                    }

                    Repeater {
                        model: controller.supportLinks

                        SettingsTile {
                            required property var modelData

                            objectName: "supportLink_" + modelData.titleKey
                            iconName: modelData.icon
                            title: Tr[modelData.titleKey] ?? ""
                            tappable: true
                            onClicked: AppLinks.open(modelData.url)
                        }
                    }

                    SettingsDivider {}
                }

                Item {
                    width: 1
                    height: 12
                }

                Button {
                    id: accountButton

                    objectName: controller.accountUser ? "settingsSignOut" : "settingsSignIn"
                    x: 16
                    width: parent.width - 32
                    height: 48
                    flat: true
                    readonly property color tone: controller.accountUser ? "#FF8A80" : "white"

                    background: Rectangle {
                        radius: AppTheme.buttonRadius
                        color: accountButton.down ? "#1FFFFFFF" : "transparent"
                        border.width: 1.5
                        border.color: accountButton.tone
                    }

                    contentItem: RowLayout {
                        spacing: 8

                        Item {
                            Layout.fillWidth: true
                        }

                        AppIcon {
                            name: controller.accountUser ? "logout" : "login"
                            size: 18
                            color: accountButton.tone
                        }

                        Label {
                            text: controller.accountUser ? Tr.signOut : Tr.signIn
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: accountButton.tone
                        }

                        Item {
                            Layout.fillWidth: true
                        }
                    }

                    onClicked: {
                        if (controller.accountUser) {
                            controller.signOut().then(() => Navigation.goHome(drawer))
                        } else {
                            Navigation.openSignIn(drawer)
                        }
                    }
                }

                Item {
                    width: 1
                    height: 28
                }

                Label {
                    objectName: "settingsVersion"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: controller.versionLine
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: "#F2FFFFFF"
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 4
                    spacing: 0

                    Label {
                        text: Tr.madeWith + " "
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: "#F2FFFFFF"
                    }

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "heart"
                        size: 12
                        color: "#FF8A80"
                    }

                    Label {
                        text: "  Ostrell Software"
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: "#F2FFFFFF"
                    }
                }
            }
        }
    }

    Keys.onEscapePressed: drawer.close()
}
