pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The account at the top of the home screen: the avatar and name of an account user, or a
// person icon and "Sign In" for a guest.
AbstractButton {
    id: chip

    property bool accountUser: false
    property string label
    property string letter

    implicitHeight: 42
    leftPadding: 6
    rightPadding: 14
    hoverEnabled: true

    background: Rectangle {
        radius: height / 2
        color: chip.down ? "#29FFFFFF" : chip.hovered ? "#1FFFFFFF" : "#14FFFFFF"
        border.width: 1
        border.color: "#40FFFFFF"
    }

    contentItem: RowLayout {
        spacing: 8

        AccountAvatar {
            visible: chip.accountUser
            letter: chip.letter
            signedIn: true
        }

        Item {
            visible: !chip.accountUser
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30

            AppIcon {
                anchors.centerIn: parent
                name: "person"
                size: 20
                color: "white"
            }
        }

        Label {
            objectName: "accountChipLabel"
            Layout.maximumWidth: 132
            text: chip.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 14
            font.weight: Font.Medium
            color: "white"
        }
    }
}
