pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillbrook.App

// The screen of the open project: the takeoff sheet under the project's bar, the keyboard's
// sheet actions, and the bar that completes or archives the project. From 900 pixels on the
// module panel may stand at the right of the sheet, behind its divider; below, the sheet
// is alone. One sheet serves every width, so crossing a breakpoint keeps its scroll and search.
//
// An archived project opens read-only: the sheet is dimmed and takes neither pointer nor keys
// (no Tab into its fields), there are no shortcuts, no menu and no panel, and a banner says why.
//
// While a text field has typing of its own to take back, Ctrl+Z is the field's (and reaches the
// sheet as any typing does); otherwise undo and redo are the sheet's, whichever field has the
// keyboard. Escape ends the field's editing.
Page {
    id: screen

    property bool isReadOnly: false

    readonly property alias controller: controller
    readonly property alias table: table
    readonly property bool desktop: controller.form === "desktop"
    // The shortcuts work only on the page in view.
    readonly property bool keysActive: !screen.isReadOnly && screen.visible

    function goHome() {
        Navigation.goHome(screen)
    }

    function editConfig() {
        // An archived project has no set-up to edit: its chevron goes back to where it was
        // opened from, as on every other screen.
        if (screen.isReadOnly) {
            Navigation.back(screen)
            return
        }
        controller.editTarget().then(draftId => {
            if (draftId.length > 0) {
                Navigation.openProjectSetup(screen, { draftId: draftId },
                                            AppPageRoutes.slideRight())
            }
        })
    }

    // What the confirm button runs: the action, then home once the store has done it.
    function thenHome(action) {
        return () => action().then(done => {
            if (done) {
                screen.goHome()
            }
        })
    }

    function askComplete() {
        confirm.ask(Tr.completeProject, Tr.completeProjectConfirm, Tr.completeProject, false,
                    screen.thenHome(() => controller.complete()))
    }

    function askArchive() {
        confirm.askArchive(screen.thenHome(() => controller.archive()))
    }

    // The composer gets what the request holds; its answer goes back to the controller.
    function sendEmail(kind) {
        const request = controller.emailRequest(kind)
        if (request.attachmentType === undefined) {
            return
        }
        composer.show(request.attachmentType, request.signature)
                .then(result => controller?.emailFinished(result))
    }

    function captureSignature() {
        pad.capture(Tr.signatureTitle, Tr.drawSignature, Tr.cancel, Tr.clearAll, Tr.confirm)
    }

    objectName: "mainOperativeScreen"
    focus: true

    MainOperativeController {
        id: controller

        readOnly: screen.isReadOnly
        context: screen
        layoutWidth: screen.width
    }

    Component.onCompleted: {
        if (!screen.isReadOnly) {
            controller.start()
        }
    }

    FieldKeyRouter {
        scope: screen
        active: screen.keysActive
    }

    Shortcut {
        sequences: ["Ctrl+Z"]
        enabled: screen.keysActive
        onActivated: controller.undo()
    }

    Shortcut {
        sequences: ["Ctrl+Y", "Ctrl+Shift+Z"]
        enabled: screen.keysActive
        onActivated: controller.redo()
    }

    Shortcut {
        sequences: ["Ctrl+N"]
        enabled: screen.keysActive
        onActivated: controller.addEmptyRow()
    }

    header: MainAppBar {
        controller: controller
        onHomeRequested: screen.goHome()
        onEditRequested: screen.editConfig()
        onEmailRequested: kind => screen.sendEmail(kind)
        onSignatureRequested: screen.captureSignature()
    }

    footer: Item {
        visible: !screen.isReadOnly || screen.desktop
        implicitHeight: screen.isReadOnly ? desktopBanner.implicitHeight
                                          : actionBar.implicitHeight

        ProjectActionBar {
            id: actionBar

            anchors.fill: parent
            visible: !screen.isReadOnly
            onCompleteRequested: screen.askComplete()
            onArchiveRequested: screen.askArchive()
        }

        ReadOnlyBanner {
            id: desktopBanner

            anchors.fill: parent
            visible: screen.isReadOnly && screen.desktop
        }
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    Rectangle {
        id: headerStrip

        objectName: "moduleHeaderStrip"
        visible: screen.desktop
        width: parent.width
        height: visible ? 40 : 0
        color: AppTheme.current.surface

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            MainScreenIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "table"
                size: 18
                color: AppTheme.current.primary
            }

            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Tr.billOfQuantities
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }
        }

        // The open module's part of the strip, as wide as the panel below it.
        Item {
            objectName: "modulePanelHeaderSlot"
            visible: controller.panelShown
            anchors.right: parent.right
            width: panelSlot.width
            height: parent.height

            ModulePanelHeader {
                anchors.fill: parent
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.current.divider
        }
    }

    Item {
        id: body

        anchors.top: headerStrip.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Item {
            id: sheetArea

            width: body.width - (controller.panelShown ? dividerSlot.width + panelSlot.width : 0)
            height: body.height

            ComputationTable {
                id: table

                width: parent.width
                anchors.top: parent.top
                anchors.bottom: edgeBanner.visible ? edgeBanner.top : parent.bottom
                enabled: !screen.isReadOnly
                // Dimmed, yet every text still reads at 4.5:1.
                opacity: screen.isReadOnly ? 0.9 : 1
            }

            // Along the sheet's bottom edge, where the sheet would not hide its grand total.
            ReadOnlyBanner {
                id: edgeBanner

                anchors.bottom: parent.bottom
                width: parent.width
                visible: screen.isReadOnly && !screen.desktop
            }
        }

        // The divider between the sheet and the panel.
        Item {
            id: dividerSlot

            objectName: "panelDividerSlot"
            visible: controller.panelShown
            anchors.right: panelSlot.left
            width: 8
            height: body.height

            PanelDivider {
                anchors.fill: parent
            }
        }

        // The module panel; its width follows the window and the divider smoothly while it
        // shows, and it appears and goes at once.
        Item {
            id: panelSlot

            objectName: "modulePanelSlot"
            visible: controller.panelShown
            anchors.right: body.right
            width: controller.panelWidth
            height: body.height

            // Built only while it shows: the open module's screen goes with it.
            Loader {
                anchors.fill: parent
                active: controller.panelShown
                source: Qt.resolvedUrl("ModulePanel.qml")
            }

            Behavior on width {
                enabled: panelSlot.visible

                NumberAnimation {
                    duration: 250
                    easing.type: Easing.OutCubic
                }
            }
        }
    }

    ProjectConfirmDialog {
        id: confirm
    }

    EmailComposeDialog {
        id: composer
    }

    SignaturePad {
        id: pad

        onFinished: png => controller.signatureCaptured(png)
    }
}
