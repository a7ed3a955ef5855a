pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The home page until the home screen exists: the title and the way to the sign-in screen.
Page {
    id: screen

    objectName: "welcomeScreen"

    background: GradientBackground {}

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 440)
        spacing: 16

        Label {
            objectName: "titlePageTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.appTitle
            textFormat: Text.PlainText
            font.pixelSize: 28
            font.weight: Font.DemiBold
            color: "white"
        }

        Button {
            objectName: "accountChip"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Tr.signIn
            onClicked: Navigation.openSignIn(screen)
        }
    }
}
