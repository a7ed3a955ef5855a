pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The dialog through which rows of a CSV, TSV or XLSX file enter the sheet. `show` opens it on
// its start view and gives a promise of the number of rows added, or null when the dialog was
// closed without importing; `finished` carries the same answer. While the rows are being added
// the dialog stays open, so the count always reaches the caller.
Dialog {
    id: dialog

    readonly property alias controller: controller
    readonly property alias sheetPicker: sheetPicker
    readonly property color titleColour: AppTheme.dark ? "#90CAF9" : "#0D47A1"
    // The inks of the counts, the problems, the hints and the failures, each in its hue and
    // made to read on the dialog's surface in either theme.
    readonly property color green: AppTheme.legible("#2E7D32", AppTheme.current.surface)
    readonly property color orange: AppTheme.legible("#EF6C00", AppTheme.current.surface)
    readonly property color grey: AppTheme.legible("#6B7280", AppTheme.current.surface)
    readonly property color red: AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
    property bool answered: false
    property var resolve: null

    signal finished(var count)

    function show() {
        controller.reset()
        answered = false
        open()
        return new Promise(done => dialog.resolve = done)
    }

    function answer(count) {
        answered = true
        close()
        report(count)
    }

    function report(count) {
        const done = resolve
        resolve = null
        finished(count)
        if (done) {
            done(count)
        }
    }

    function pick() {
        controller.pickAndParse()
    }

    function importRows() {
        controller.importSelected().then(count => {
            if (count >= 0) {
                dialog.answer(count)
            }
        })
    }

    objectName: "importDialog"
    parent: Overlay.overlay
    modal: true
    closePolicy: controller.importing ? Popup.NoAutoClose
                                      : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(600, (parent ? parent.width : 600) - 32)
    height: Math.min(600, (parent ? parent.height : 600) - 32)
    padding: 0
    topPadding: 0
    bottomPadding: 0

    // Named as the dialog is: the popup itself is no item that a search of the window meets.
    background: Rectangle {
        objectName: "importDialog"
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    onClosed: {
        if (!dialog.answered) {
            dialog.report(null)
        }
        controller.reset()
    }

    ImportDialogController {
        id: controller

        onSheetChoiceRequested: sheetPicker.ask(controller.sheetNames, controller.defaultSheet)
    }

    header: RowLayout {
        spacing: 8

        DocumentIcon {
            Layout.leftMargin: 16
            Layout.topMargin: 12
            glyph: "upload"
            size: 22
            color: dialog.titleColour
        }

        Label {
            Layout.topMargin: 12
            Layout.fillWidth: true
            text: Tr.importBOQ
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: dialog.titleColour
        }

        ToolButton {
            objectName: "importClose"
            Layout.rightMargin: 4
            Layout.topMargin: 4
            enabled: !controller.importing
            Accessible.name: Tr.cancel
            onClicked: dialog.close()

            contentItem: Item {
                DocumentIcon {
                    anchors.centerIn: parent
                    glyph: "close"
                    size: 20
                    color: AppTheme.current.strongText
                }
            }
        }
    }

    contentItem: Item {
        // The start view: what to pick.
        ColumnLayout {
            objectName: "importStart"
            visible: controller.view === "start"
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 12

            DocumentIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: "document"
                size: 56
                color: dialog.grey
            }

            Label {
                Layout.fillWidth: true
                text: Tr.importInstructions
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 15
                color: AppTheme.current.strongText
            }

            Label {
                Layout.fillWidth: true
                text: Tr.importFormats + " • XLSX"
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 12
                color: dialog.grey
            }
        }

        BusyIndicator {
            objectName: "importReading"
            visible: controller.view === "reading"
            running: visible
            anchors.centerIn: parent
        }

        Label {
            objectName: "importError"
            visible: controller.view === "error"
            anchors.centerIn: parent
            width: parent.width - 32
            text: controller.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: dialog.red
        }

        // A read that gave only errors.
        ColumnLayout {
            objectName: "importNoRows"
            visible: controller.view === "noRows"
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8

            DocumentIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: "warning"
                size: 48
                color: dialog.orange
            }

            Label {
                Layout.fillWidth: true
                text: Tr.noDataFound
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }

            Label {
                objectName: "importErrorLine"
                Layout.fillWidth: true
                text: controller.errorLines.join("\n")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                color: dialog.orange
            }
        }

        ImportRowsView {
            objectName: "importRows"
            visible: controller.view === "rows"
            anchors.fill: parent
            controller: controller
            green: dialog.green
            orange: dialog.orange
            grey: dialog.grey
            red: dialog.red
        }
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }

        // Before a read, and while one runs: the one way on.
        FilledIconButton {
            objectName: "importSelectFile"
            visible: ["start", "reading", "error"].includes(controller.view)
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            enabled: !controller.parsing
            busy: controller.parsing
            glyph: "folder"
            text: Tr.selectFile
            onClicked: dialog.pick()
        }

        Button {
            objectName: "importSelectFile"
            visible: controller.view === "rows"
            Layout.bottomMargin: 12
            flat: true
            enabled: !controller.importing
            text: Tr.selectFile
            onClicked: dialog.pick()
        }

        FilledIconButton {
            objectName: "importRowsButton"
            visible: controller.view === "rows"
            Layout.rightMargin: 16
            Layout.bottomMargin: 12
            enabled: controller.canImport
            busy: controller.importing
            glyph: "download"
            text: controller.importText
            onClicked: dialog.importRows()
        }
    }

    ImportSheetPicker {
        id: sheetPicker

        onPicked: name => controller.chooseSheet(name)
    }
}
