pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// Every live project of the owner: the summary, the filters and one card per project, in one
// to three columns by the window's width. Pulling the list down loads it again; so does every
// action and every return from a screen opened here.
Page {
    id: screen

    readonly property alias controller: controller

    // Reloads once the screen pushed from here has closed; not when the dashboard went with
    // it (a go-home replaces the whole stack).
    function reloadAfter(host) {
        if (host) {
            host.StackView.removed.connect(() => {
                if (controller) {
                    controller.load()
                }
            })
        }
    }

    function openProject(draftId) {
        controller.open(draftId).then(target => {
            screen.reloadAfter(Navigation.openProject(screen, target, AppPageRoutes.forward()))
        })
    }

    function createNew() {
        controller.createNew().then(draftId => {
            if (draftId.length > 0) {
                screen.reloadAfter(Navigation.openProject(screen, {
                    destination: "setup",
                    draftId: draftId
                }, AppPageRoutes.forward()))
            }
        })
    }

    function askDelete(draftId) {
        confirm.ask(Tr.deleteProject, Tr.deleteProjectConfirm, Tr["delete"], true,
                    () => controller.remove(draftId))
    }

    objectName: "projectDashboardScreen"

    header: AppBar {
        title: Tr.projectDashboard
        // Back to the page beneath as it stands: going home would load it anew from the store
        // that just failed.
        showBack: controller.loadFailed
        onHomeRequested: Navigation.goHome(screen)
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    ProjectDashboardController {
        id: controller

        context: screen
        windowWidth: screen.Window.width
        viewWidth: grid.width
    }

    Component.onCompleted: controller.load()

    BusyIndicator {
        objectName: "dashboardSpinner"
        anchors.centerIn: parent
        visible: controller.loading
        running: visible
    }

    GridView {
        id: grid

        objectName: "dashboardGrid"
        anchors.fill: parent
        visible: !controller.loading && !controller.loadFailed
        readonly property real emptyHeight: Math.max(260, grid.height - listHeader.height)

        leftMargin: controller.margin
        topMargin: listHeader.height
        bottomMargin: controller.showsEmptyState ? grid.emptyHeight : 80
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        reuseItems: true
        cellWidth: controller.cellWidth
        cellHeight: controller.cellHeight
        model: controller.cards

        ScrollIndicator.vertical: ScrollIndicator {}

        // Pulled far enough down and let go: a fresh load.
        onDragEnded: {
            if (grid.verticalOvershoot < -72) {
                controller.load()
            }
        }

        delegate: Item {
            id: cell

            required property int index
            required property string draftId
            required property string name
            required property string place
            required property bool archived
            required property string badgeText
            required property string badgeIcon
            required property string stateColor
            required property string rowsText
            required property string totalText
            required property string updatedText
            required property string accessibleLabel

            width: controller.cellWidth
            height: controller.cellHeight

            ProjectCard {
                width: controller.cardWidth
                height: controller.cardHeight
                draftId: cell.draftId
                name: cell.name
                place: cell.place
                archived: cell.archived
                badgeText: cell.badgeText
                badgeIcon: cell.badgeIcon
                stateColor: cell.stateColor
                rowsText: cell.rowsText
                totalText: cell.totalText
                updatedText: cell.updatedText
                accessibleLabel: cell.accessibleLabel
                onOpenRequested: id => screen.openProject(id)
                onDuplicateRequested: id => controller.duplicate(id)
                onArchiveRequested: id => controller.archive(id)
                onDeleteRequested: id => screen.askDelete(id)
            }
        }

        // The summary and the chips scroll with the cards: they lie in the view's content,
        // above the first cell, in the room the top margin leaves.
        ColumnLayout {
            id: listHeader

            parent: grid.contentItem
            y: -height
            width: grid.width - 2 * controller.margin
            spacing: 12

            Item {
                Layout.preferredHeight: 4
            }

            DashboardSummaryBar {
                objectName: "dashboardSummary"
                Layout.fillWidth: true
                visible: controller.summaryVisible
                total: controller.totalCount
                active: controller.pendingCount
                completed: controller.completedCount
                values: controller.summaryValues
                stacked: controller.summaryStacked
            }

            ListView {
                objectName: "dashboardFilters"
                Layout.fillWidth: true
                Layout.preferredHeight: 34
                Layout.bottomMargin: 4
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: controller.chips

                // Chips wider than the view scroll sideways, by dragging them or the bar shown
                // beneath them.
                ScrollBar.horizontal: ScrollBar {
                    policy: parent.contentWidth > parent.width ? ScrollBar.AlwaysOn
                                                               : ScrollBar.AlwaysOff
                    height: 3
                    y: parent.height - height
                }

                delegate: DashboardFilterChip {
                    id: chip

                    onClicked: controller.filter = chip.key
                }
            }
        }

        // Below the header when the filter keeps nothing, filling the rest of the view.
        DashboardEmptyState {
            parent: grid.contentItem
            y: 0
            width: grid.width - 2 * controller.margin
            height: grid.emptyHeight
            visible: controller.showsEmptyState
            iconName: controller.emptyIcon
            offersCreate: controller.emptyOffersCreate
            onCreateRequested: screen.createNew()
        }
    }

    // A list the store could not give: why, and a retry that loads it again.
    LoadFailurePanel {
        objectName: "dashboardLoadFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !controller.loading && controller.loadFailed
        screenName: "dashboard"
        error: controller.loadError
        onRetryRequested: controller.load()
    }

    // The pull's indicator, at the top while the list is pulled down.
    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        width: 36
        height: 36
        visible: grid.visible && grid.verticalOvershoot < -24
        running: visible
        opacity: Math.min(1, -grid.verticalOvershoot / 72)
    }

    ProjectConfirmDialog {
        id: confirm
    }
}
