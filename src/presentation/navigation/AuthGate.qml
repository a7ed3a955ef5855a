pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import Quillbrook.App

// The root's home: owns the navigator in which every screen of the window runs. Its first
// screen follows the account state when the navigator is created; a sign-in or sign-up request
// replaces the navigator by a spinner, and signing out takes it back to its first screen.
Item {
    id: gate

    // The first screens; tests may start the gate on pages of their own.
    property url homePage: Routes.home
    property url signInPage: Routes.signIn
    readonly property AppNavigator navigator: navigatorLoader.item as AppNavigator
    readonly property alias account: account

    AuthGateController {
        id: account

        onSignedOut: {
            if (gate.navigator && gate.navigator.depth > 1) {
                gate.navigator.pop(null)
            }
        }
    }

    // A new navigator starts with one page, chosen by the account state of that moment.
    Loader {
        id: navigatorLoader

        anchors.fill: parent
        source: account.showsNavigator ? Qt.resolvedUrl("AppNavigator.qml") : ""
        onLoaded: {
            item.objectName = "gateNavigator"
            item.start(account.startsAtHome ? gate.homePage : gate.signInPage)
        }
    }

    Rectangle {
        objectName: "gateSpinner"
        anchors.fill: parent
        visible: !account.showsNavigator
        color: AppTheme.current.scaffold

        BusyIndicator {
            anchors.centerIn: parent
            running: parent.visible
        }
    }
}
