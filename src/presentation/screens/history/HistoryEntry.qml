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
    readonly property color fill: entry.archived ? (AppTheme.dark ? "#2A2D33" : "#F3F4F6")
                                                 : AppTheme.current.surface
    // The state's colour as a text reads on the state's tinted badge.
    readonly property color stateInk: AppTheme.legible(entry.stateColor,
                                                       Qt.tint(entry.fill, Qt.alpha(entry.stateColor, 0.3)))
    required property string detailsText
    required property string completedText

    signal reopenRequested(string draftId)
    signal archiveRequested(string draftId)

    objectName: "historyEntry_" + entry.draftId
    implicitHeight: column.implicitHeight + 28
    radius: AppTheme.cardRadius
    color: entry.fill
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
                color: entry.archived ? AppTheme.legible("#9CA3AF", entry.fill)
                                      : (AppTheme.dark ? "#90CAF9" : "#0D47A1")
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
                    color: entry.stateInk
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
                Material.foreground: AppTheme.legible("#1565C0", entry.fill)
                text: Tr.reopen
                onClicked: entry.reopenRequested(entry.draftId)
            }

            Button {
                objectName: "historyArchive"
                visible: !entry.archived
                flat: true
                Material.foreground: AppTheme.legible("#6B7280", entry.fill)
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
                color: AppTheme.legible("#9CA3AF", entry.fill)
            }
        }
    }
}
