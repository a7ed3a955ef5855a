pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The owner's completed and archived projects, most recently updated first. Reopening gives
// the history's place to the screen that opens the project.
Page {
    id: screen

    readonly property alias controller: controller

    function askReopen(draftId) {
        controller.reopenQuestion().then(question => {
            if (question.length === 0) {
                return
            }
            confirm.ask(Tr.reopenConfirmTitle, question, Tr.reopen, false, () => {
                controller.reopen(draftId).then(target => {
                    Navigation.openProject(screen, target, AppPageRoutes.forward(), true)
                })
            })
        })
    }

    function askArchive(draftId) {
        confirm.askArchive(() => controller.archive(draftId))
    }

    objectName: "historyScreen"

    header: AppBar {
        title: Tr.history
        showBack: true
        onHomeRequested: Navigation.goHome(screen)
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    HistoryController {
        id: controller

        context: screen
    }

    Component.onCompleted: controller.load()

    BusyIndicator {
        objectName: "historySpinner"
        anchors.centerIn: parent
        visible: controller.loading
        running: visible
    }

    ColumnLayout {
        objectName: "historyEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 380)
        visible: !controller.loading && controller.empty && !controller.loadFailed
        spacing: 10

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "history"
            size: 72
            color: "#D1D5DB"
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.historyEmpty
            textFormat: Text.PlainText
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.historyEmptySubtitle
            textFormat: Text.PlainText
            color: AppTheme.current.fieldLabel
        }
    }

    // A store that could not be read: why, and a retry that loads the list again.
    LoadFailurePanel {
        objectName: "historyLoadFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !controller.loading && controller.loadFailed
        screenName: "history"
        error: controller.loadError
        onRetryRequested: controller.load()
    }

    ListView {
        id: list

        objectName: "historyList"
        anchors.fill: parent
        anchors.margins: 16
        visible: !controller.loading && !controller.empty
        spacing: 8
        reuseItems: true
        model: controller.entries

        ScrollIndicator.vertical: ScrollIndicator {}

        delegate: HistoryEntry {
            width: list.width
            onReopenRequested: id => screen.askReopen(id)
            onArchiveRequested: id => screen.askArchive(id)
        }
    }

    ProjectConfirmDialog {
        id: confirm
    }
}
