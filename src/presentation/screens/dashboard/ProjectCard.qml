pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One project of the dashboard: its state, name and place, its figures and its actions. An
// archived project offers only its preview; a tap anywhere else opens the project.
AbstractButton {
    id: card

    required property string draftId
    required property string name
    required property string place
    required property bool archived
    required property string badgeText
    required property string badgeIcon
    required property string stateColor
    // The card's fill, and the state's colour as a text reads on the state's tinted badge.
    readonly property color fill: card.archived ? (AppTheme.dark ? "#2A2D33" : "#F3F4F6")
                                                : AppTheme.current.surface
    readonly property color stateInk: AppTheme.legible(card.stateColor,
                                                       Qt.tint(card.fill, Qt.alpha(card.stateColor, 0.3)))
    required property string rowsText
    required property string totalText
    required property string updatedText
    required property string accessibleLabel

    signal openRequested(string draftId)
    signal duplicateRequested(string draftId)
    signal archiveRequested(string draftId)
    signal deleteRequested(string draftId)

    objectName: "projectCard_" + card.draftId
    hoverEnabled: true
    padding: 14
    Accessible.name: card.accessibleLabel
    onClicked: card.openRequested(card.draftId)

    background: Item {
        // The shared small shadow, as a soft band under the card.
        Rectangle {
            visible: !card.archived
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -2
            radius: AppTheme.cardRadius + 1
            color: "#0F000000"
        }

        Rectangle {
            anchors.fill: parent
            radius: AppTheme.cardRadius
            color: card.archived ? (AppTheme.dark ? "#2A2D33" : "#F3F4F6")
                                 : card.hovered ? Qt.darker(AppTheme.current.surface, 1.02)
                                                : AppTheme.current.surface
            border.width: 1
            border.color: Qt.alpha(card.stateColor, 0.2)
        }
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                Layout.alignment: Qt.AlignTop
                radius: 8
                color: Qt.alpha(card.stateColor, 0.12)

                AppIcon {
                    anchors.centerIn: parent
                    name: card.badgeIcon
                    size: 20
                    color: card.stateInk
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "projectCardName"
                    Layout.fillWidth: true
                    text: card.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: card.archived ? AppTheme.legible("#9CA3AF", card.fill) : AppTheme.current.strongText
                }

                Label {
                    Layout.fillWidth: true
                    visible: card.place.length > 0
                    text: card.place
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 12
                    color: AppTheme.current.fieldLabel
                }
            }

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: badge.implicitWidth + 16
                implicitHeight: badge.implicitHeight + 6
                radius: height / 2
                color: Qt.alpha(card.stateColor, 0.14)

                Label {
                    id: badge

                    objectName: "projectCardBadge"
                    anchors.centerIn: parent
                    text: card.badgeText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: card.stateInk
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            Label {
                objectName: "projectCardRows"
                text: card.rowsText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.current.fieldLabel
            }

            Label {
                objectName: "projectCardTotal"
                Layout.fillWidth: true
                text: card.totalText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            Label {
                text: card.updatedText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppTheme.current.fieldLabel
            }
        }

        Item {
            Layout.fillHeight: true
        }

        Row {
            Layout.alignment: Qt.AlignRight
            spacing: 2

            ProjectCardAction {
                objectName: "projectCardOpen"
                visible: !card.archived
                iconName: "openInNew"
                tip: Tr.openProject
                onClicked: card.openRequested(card.draftId)
            }

            ProjectCardAction {
                objectName: "projectCardDuplicate"
                visible: !card.archived
                iconName: "copy"
                tip: Tr.duplicateProject
                onClicked: card.duplicateRequested(card.draftId)
            }

            ProjectCardAction {
                objectName: "projectCardArchive"
                visible: !card.archived
                iconName: "archive"
                tip: Tr.archiveAction
                onClicked: card.archiveRequested(card.draftId)
            }

            ProjectCardAction {
                objectName: "projectCardDelete"
                visible: !card.archived
                iconName: "delete"
                tip: Tr["delete"]
                tint: AppTheme.failure
                onClicked: card.deleteRequested(card.draftId)
            }

            ProjectCardAction {
                objectName: "projectCardPreview"
                visible: card.archived
                iconName: "visibility"
                tip: Tr.preview
                onClicked: card.openRequested(card.draftId)
            }
        }
    }
}
