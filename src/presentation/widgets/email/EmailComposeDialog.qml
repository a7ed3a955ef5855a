pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The e-mail about the sheet: `show` writes the documents of the attachment type ("pdf",
// "excel" or "both") at once, lets the user fill in the message and hands it to the mail
// program. It gives a promise of an EmailComposeResult once the mail program was reached, or
// null when the dialog was closed; `finished` carries the same answer. A tap outside does not
// close it.
Dialog {
    id: dialog

    readonly property alias controller: controller
    readonly property color titleColour: AppTheme.dark ? "#90CAF9" : "#0D47A1"
    property bool answered: false
    property var resolve: null

    signal finished(var result)

    function show(attachmentType, signature) {
        answered = false
        controller.start(attachmentType, signature ?? null)
        open()
        return new Promise(done => dialog.resolve = done)
    }

    function report(result) {
        const done = resolve
        resolve = null
        finished(result)
        if (done) {
            done(result)
        }
    }

    function send() {
        const result = controller.send()
        if (result) {
            answered = true
            close()
            report(result)
        }
    }

    objectName: "emailComposeDialog"
    parent: Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(550, (parent ? parent.width : 550) - 48)
    height: Math.min(650, (parent ? parent.height : 650) - 48)
    padding: 20

    // Named as the dialog is: the popup itself is no item that a search of the window meets.
    background: Rectangle {
        objectName: "emailComposeDialog"
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    onClosed: {
        if (!dialog.answered) {
            dialog.report(null)
        }
        controller.discard()
    }

    EmailComposeController {
        id: controller
    }

    // The title keeps to the top and the buttons to the bottom, the form between them: laid
    // out by anchors, the form's height never waits on its fields'.
    contentItem: Item {
        ColumnLayout {
            id: top

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                DocumentIcon {
                    glyph: "email"
                    size: 22
                    color: dialog.titleColour
                }

                Label {
                    Layout.fillWidth: true
                    text: Tr.emailSend
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: dialog.titleColour
                }

                ToolButton {
                    objectName: "emailClose"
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

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: AppTheme.current.divider
            }
        }

        // The fields scroll where the dialog is too short for them, the message showing every
        // line it holds; the title and the buttons stay in view.
        ScrollView {
            id: form

            function reveal(place) {
                const flickable = form.contentItem
                if (place.y < flickable.contentY) {
                    flickable.contentY = place.y
                } else if (place.y + place.height > flickable.contentY + flickable.height) {
                    flickable.contentY = place.y + place.height - flickable.height
                }
            }

            objectName: "emailForm"
            anchors.top: top.bottom
            anchors.bottom: bottomPart.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: 12
            anchors.bottomMargin: 12
            clip: true
            contentWidth: availableWidth
            contentHeight: fields.height

            // A column, not a layout: the message's height reads the heights of the others.
            Column {
                id: fields

                width: form.availableWidth
                spacing: 12

                FormTextField {
                    id: recipientField

                    objectName: "emailTo"
                    width: parent.width
                    label: Tr.emailTo
                    hint: "name@example.com"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    error: controller.recipientError
                    text: controller.recipient
                    onEdited: text => controller.recipient = text
                }

                FormTextField {
                    id: subjectField

                    objectName: "emailSubject"
                    width: parent.width
                    label: Tr.emailSubject
                    text: controller.subject
                    onEdited: text => controller.subject = text
                }

                // A subject filled in for the user shows from its start, where a narrow
                // field would show its end, the cursor's place after the text is set; typing
                // leaves the cursor be.
                Connections {
                    target: subjectField.input

                    function onTextChanged() {
                        if (!subjectField.input.activeFocus) {
                            subjectField.input.cursorPosition = 0
                        }
                    }
                }

                Label {
                    id: messageLabel

                    text: Tr.emailMessage
                    textFormat: Text.PlainText
                    font.pixelSize: AppTheme.fieldLabelSize
                    font.weight: Font.DemiBold
                    color: AppTheme.current.fieldLabel
                }

                // As tall as its lines, or the height the form leaves it where that is more.
                TextArea {
                    objectName: "emailMessageInput"
                    width: parent.width
                    height: Math.max(implicitHeight,
                                     form.availableHeight - recipientField.height
                                         - subjectField.height - messageLabel.height
                                         - attachmentsBox.height - 4 * fields.spacing)
                    text: controller.message
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    verticalAlignment: TextEdit.AlignTop
                    color: AppTheme.current.strongText
                    Material.accent: AppTheme.current.focusedBorder
                    onTextChanged: controller.message = text
                    // The line being written stays in view as the form scrolls.
                    onCursorRectangleChanged: {
                        if (activeFocus) {
                            form.reveal(mapToItem(fields, cursorRectangle))
                        }
                    }
                }

                // The documents written for the message, or what keeps them from being there.
                Rectangle {
                    id: attachmentsBox

                    objectName: "emailAttachments"
                    width: parent.width
                    implicitHeight: attachmentsColumn.implicitHeight + 20
                    radius: 8
                    color: AppTheme.dark ? "#172A3A" : "#EEF5FD"
                    border.width: 1
                    border.color: AppTheme.dark ? "#2F5F8A" : "#90CAF9"

                    ColumnLayout {
                        id: attachmentsColumn

                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 6

                        RowLayout {
                            objectName: "emailGenerating"
                            visible: controller.generating
                            spacing: 8

                            BusyIndicator {
                                running: parent.visible
                                implicitWidth: 20
                                implicitHeight: 20
                            }

                            Label {
                                text: Tr.generatingFiles
                                textFormat: Text.PlainText
                                color: AppTheme.current.strongText
                            }
                        }

                        Label {
                            objectName: "emailGenerationError"
                            visible: !controller.generating && text.length > 0
                            Layout.fillWidth: true
                            text: controller.generationError
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: AppTheme.legible(AppTheme.failure, attachmentsBox.color)
                        }

                        Label {
                            visible: !controller.generating
                                     && controller.generationError.length === 0
                            text: Tr.attachments + ":"
                            textFormat: Text.PlainText
                            font.weight: Font.DemiBold
                            color: AppTheme.current.strongText
                        }

                        // A plain column: the lines come and go with each writing.
                        Column {
                            objectName: "emailAttachmentLines"
                            Layout.fillWidth: true
                            spacing: 6

                            Repeater {
                                model: controller.attachments

                                RowLayout {
                                    id: attachment

                                    required property string fileName
                                    required property string sizeText
                                    required property bool isPdf

                                    objectName: "emailAttachment"
                                    width: parent ? parent.width : 0
                                    spacing: 8

                                    DocumentIcon {
                                        glyph: attachment.isPdf ? "pdf" : "table"
                                        size: 18
                                        color: attachment.isPdf ? "#D32F2F" : "#2E7D32"
                                    }

                                    Label {
                                        Layout.fillWidth: true
                                        text: attachment.fileName
                                        textFormat: Text.PlainText
                                        elide: Text.ElideMiddle
                                        font.pixelSize: 13
                                        color: AppTheme.current.strongText
                                    }

                                    Label {
                                        objectName: "emailAttachmentSize"
                                        text: attachment.sizeText
                                        textFormat: Text.PlainText
                                        font.pixelSize: 12
                                        color: AppTheme.legible("#6B7280", attachmentsBox.color)
                                    }
                                }
                            }
                        }

                        Label {
                            objectName: "emailAttachmentsNotice"
                            visible: text.length > 0
                            Layout.fillWidth: true
                            text: controller.attachmentsNotice
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pixelSize: 12
                            color: AppTheme.legible("#E65100", attachmentsBox.color)
                        }

                        // Where the documents are kept for the user to attach: the link
                        // cannot carry them. The path can be selected and copied.
                        Label {
                            visible: controller.folderPath.length > 0
                            Layout.fillWidth: true
                            Layout.topMargin: 2
                            text: Tr.emailFilesFolder
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pixelSize: 12
                            color: AppTheme.legible("#6B7280", attachmentsBox.color)
                        }

                        TextEdit {
                            objectName: "emailFilesFolder"
                            visible: controller.folderPath.length > 0
                            Layout.fillWidth: true
                            text: controller.folderPath
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.WrapAnywhere
                            readOnly: true
                            selectByMouse: true
                            font.pixelSize: 12
                            color: AppTheme.current.strongText
                            selectionColor: AppTheme.current.focusedBorder
                        }
                    }
                }
            }
        }

        ColumnLayout {
            id: bottomPart

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 12

            Label {
                objectName: "emailSendError"
                visible: text.length > 0
                Layout.fillWidth: true
                text: controller.sendError
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: AppTheme.legible(AppTheme.failure, AppTheme.current.surface)
            }

            // The buttons keep to the right and wrap where a phone's width cannot hold them side
            // by side, the folder's going first so that cancel and send stay together; laid out
            // right to left, the first is the rightmost.
            Flow {
                Layout.fillWidth: true
                layoutDirection: Qt.RightToLeft
                spacing: 8

                FilledIconButton {
                    objectName: "emailSendButton"
                    enabled: controller.canSend
                    glyph: "send"
                    text: Tr.emailSend
                    onClicked: dialog.send()
                }

                Button {
                    objectName: "emailCancel"
                    flat: true
                    text: Tr.cancel
                    onClicked: dialog.close()
                }

                // The documents' folder in the file manager, to attach them from there.
                Button {
                    id: folderButton

                    // The ink of the flat button beside it.
                    readonly property color ink: enabled ? Material.foreground
                                                         : Material.hintTextColor

                    objectName: "emailOpenFolder"
                    flat: true
                    enabled: controller.folderPath.length > 0
                    text: Tr.openFolder
                    Accessible.name: Tr.openFolder
                    onClicked: controller.openFolder()

                    contentItem: Row {
                        spacing: 6

                        DocumentIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: "folderOpen"
                            size: 18
                            color: folderButton.ink
                        }

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: folderButton.text
                            textFormat: Text.PlainText
                            font: folderButton.font
                            color: folderButton.ink
                        }
                    }
                }
            }
        }
    }
}
