pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// What the dashboard shows when the selected filter keeps no project; "New Project" only
// where a new project would be listed.
Item {
    id: empty

    property string iconName
    property bool offersCreate: false

    signal createRequested

    objectName: "dashboardEmptyState"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: empty.iconName
            size: 64
            color: "#9CA3AF"
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.noProjects
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.noProjectsHint
            textFormat: Text.PlainText
            color: AppTheme.current.fieldLabel
        }

        Button {
            objectName: "dashboardNewProject"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            visible: empty.offersCreate
            highlighted: true
            Material.accent: "#26A69A"
            Material.background: "#26A69A"
            Material.foreground: "white"
            text: Tr.newProject
            onClicked: empty.createRequested()

            contentItem: Row {
                spacing: 6

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "add"
                    size: 18
                    color: "white"
                }

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Tr.newProject
                    textFormat: Text.PlainText
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
    }
}
