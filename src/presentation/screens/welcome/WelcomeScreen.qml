pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The home screen: continue the pending project, start a new one, open the project list or the
// history; the account chip and the gear at the top right, the settings panel from the right.
// It loads once, when it is created; every go-home makes a new one.
Page {
    id: screen

    objectName: "welcomeScreen"

    readonly property alias controller: controller
    // The settings panel, built the first time it opens: the home page's first frame does not
    // wait for it. Null until then.
    readonly property Item drawer: drawerLoader.item

    function openDrawer() {
        drawerLoader.active = true
        drawerLoader.item.open()
    }

    function resume() {
        controller.resume().then(target => Navigation.openProject(screen, target))
    }

    function createNew() {
        if (controller.hasPending) {
            createWarning.open()
        } else {
            screen.createProject()
        }
    }

    function createProject() {
        controller.createNew().then(draftId => {
            if (draftId.length > 0) {
                Navigation.openProjectSetup(screen, { draftId: draftId })
            }
        })
    }

    // The recycle bin opens over the home screen; the badge is counted again once it closed.
    function openRecycleBin() {
        const host = Navigation.openRecycleBin(screen)
        if (host) {
            host.StackView.removed.connect(() => controller?.recountBin())
        }
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    WelcomeController {
        id: controller

        context: screen
        layoutWidth: screen.width
    }

    Component.onCompleted: controller.load()

    BusyIndicator {
        objectName: "welcomeSpinner"
        anchors.centerIn: parent
        visible: controller.loading
        running: visible
    }

    // The failed load and its retry, built only when the load fails.
    Loader {
        id: failureLoader

        objectName: "welcomeLoadFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        active: !controller.loading && controller.loadFailed
        source: Qt.resolvedUrl("WelcomeLoadFailure.qml")
        onLoaded: item.retryRequested.connect(controller.load)

        Binding {
            target: failureLoader.item
            property: "error"
            value: controller.loadError
            when: failureLoader.status === Loader.Ready
        }
    }

    Item {
        id: home

        anchors.fill: parent
        visible: !controller.loading && !controller.loadFailed

        GradientBackground {
            anchors.fill: parent
        }

        Flickable {
            id: scroller

            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + column.topSpace
                                    + controller.bottomGap + 24)
            boundsBehavior: Flickable.StopAtBounds

            ScrollIndicator.vertical: ScrollIndicator {}

            ColumnLayout {
                id: column

                // Room for the chip and the gear above the column.
                readonly property real topSpace: 72

                width: Math.min(controller.columnMaxWidth,
                                scroller.width - 2 * controller.sideMargin)
                x: (scroller.width - width) / 2
                y: Math.max(topSpace, (scroller.height - implicitHeight - controller.bottomGap) / 2)
                spacing: 0

                AuthHeader {
                    objectName: "welcome"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 32
                    icon: "architecture"
                    tileSize: 72
                    title: Tr.appTitle
                    subtitle: Tr.appSubtitle
                }

                HeroCard {
                    objectName: "continueCard"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 12
                    visible: controller.hasPending
                    iconName: "play"
                    title: Tr.continuePending
                    subtitle: controller.continueSubtitle
                    emphasised: true
                    onClicked: screen.resume()
                }

                HeroCard {
                    objectName: "createCard"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 12
                    iconName: "add"
                    title: Tr.createNewConfig
                    subtitle: Tr.appSubtitle
                    emphasised: controller.createEmphasised
                    onClicked: screen.createNew()
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    CompactCard {
                        objectName: "dashboardCard"
                        Layout.preferredWidth: (column.width - 12) / 2
                        iconName: "dashboard"
                        title: Tr.mainMenu
                        onClicked: Navigation.openDashboard(screen)
                    }

                    CompactCard {
                        objectName: "historyCard"
                        Layout.preferredWidth: (column.width - 12) / 2
                        iconName: "history"
                        title: Tr.viewHistory
                        onClicked: Navigation.openHistory(screen)
                    }
                }
            }
        }

        Row {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 12
            anchors.rightMargin: 12
            spacing: 8

            AccountChip {
                objectName: "accountChip"
                accountUser: controller.accountUser
                label: controller.chipLabel
                letter: controller.avatarLetter
                onClicked: {
                    if (controller.accountUser) {
                        screen.openDrawer()
                    } else {
                        Navigation.openSignIn(screen)
                    }
                }
            }

            GearButton {
                objectName: "settingsButton"
                tipAllowed: !(screen.drawer?.visible ?? false)
                onClicked: screen.openDrawer()
            }
        }
    }

    Loader {
        id: drawerLoader

        anchors.fill: parent
        active: false
        source: Qt.resolvedUrl("SettingsDrawer.qml")
        onLoaded: item.recycleBinRequested.connect(screen.openRecycleBin)

        Binding {
            target: drawerLoader.item
            property: "binCount"
            value: controller.binCount
            when: drawerLoader.status === Loader.Ready
        }
    }

    // The question before a second project; built when it is first asked.
    Loader {
        id: createWarning

        active: false
        source: Qt.resolvedUrl("CreateNewWarningDialog.qml")
        onLoaded: item.answered.connect(yes => {
            if (yes) {
                screen.createProject()
            }
        })

        function open() {
            createWarning.active = true
            createWarning.item.open()
        }
    }
}
