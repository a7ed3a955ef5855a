pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One completed or archived project of the history. A completed one can be reopened or
// archived; an archived one is only listed.
Rectangle {
    id: entry

    required property string draftId
    required property string name
    required property string place
    required property bool archived
    required property string badgeText
    required property string badgeIcon
    required property string stateColor
    required property string detailsText
    required property string completedText

    signal reopenRequested(string draftId)
    signal archiveRequested(string draftId)

    objectName: "historyEntry_" + entry.draftId
    implicitHeight: column.implicitHeight + 28
    radius: AppTheme.cardRadius
    color: entry.archived ? (AppTheme.dark ? "#2A2D33" : "#F3F4F6") : AppTheme.current.surface
    border.width: 1
    border.color: entry.archived ? (AppTheme.dark ? "#4B5563" : "#D1D5DB")
                                 : (AppTheme.dark ? "#1E3A5F" : "#BBDEFB")

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 14
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            AppIcon {
                name: entry.badgeIcon
                size: 20
                color: entry.stateColor
            }

            Label {
                objectName: "historyEntryName"
                Layout.fillWidth: true
                text: entry.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: entry.archived ? "#9CA3AF" : (AppTheme.dark ? "#90CAF9" : "#0D47A1")
            }

            Rectangle {
                implicitWidth: badge.implicitWidth + 16
                implicitHeight: badge.implicitHeight + 6
                radius: height / 2
                color: Qt.alpha(entry.stateColor, 0.14)

                Label {
                    id: badge

                    objectName: "historyEntryBadge"
                    anchors.centerIn: parent
                    text: entry.badgeText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: entry.stateColor
                }
            }
        }

        Label {
            Layout.fillWidth: true
            visible: entry.place.length > 0
            text: entry.place
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: AppTheme.current.fieldLabel
        }

        Label {
            objectName: "historyEntryDetails"
            Layout.fillWidth: true
            text: entry.detailsText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: AppTheme.current.fieldLabel
        }

        Label {
            objectName: "historyEntryCompleted"
            Layout.fillWidth: true
            visible: entry.completedText.length > 0
            text: entry.completedText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: AppTheme.current.fieldLabel
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 4

            Button {
                objectName: "historyReopen"
                visible: !entry.archived
                flat: true
                Material.foreground: "#1565C0"
                text: Tr.reopen
                onClicked: entry.reopenRequested(entry.draftId)
            }

            Button {
                objectName: "historyArchive"
                visible: !entry.archived
                flat: true
                Material.foreground: "#6B7280"
                text: Tr.archiveAction
                onClicked: entry.archiveRequested(entry.draftId)
            }

            Label {
                visible: entry.archived
                Layout.rightMargin: 6
                Layout.bottomMargin: 4
                text: Tr.archived
                textFormat: Text.PlainText
                font.italic: true
                color: "#9CA3AF"
            }
        }
    }
}
