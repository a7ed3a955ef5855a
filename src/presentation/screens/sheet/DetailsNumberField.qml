pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillbrook.App

// One numeric field of a row card's details, its label above it. Without the focus it shows
// the row's value as the details editor writes it; gaining the focus, it takes the value
// written plainly; each change is read into the row by the editor, and a change the sheet
// refuses gives way to the value kept.
ColumnLayout {
    id: box

    required property RowDetailsController editor
    // The editor's name of the field: "length", "unitPrice", ...
    required property string fieldName
    property string shownText
    property alias label: caption.text
    property alias hint: input.hint
    property alias suffix: input.suffix
    property alias allowsMinus: input.allowsMinus
    property alias readOnly: input.readOnly
    readonly property alias input: input
    // The width that shows the whole figure, or the whole hint while the field is empty.
    readonly property real neededWidth: Math.ceil(figure.advanceWidth) + input.leftPadding
                                        + input.rightPadding + 2

    spacing: 2

    TextMetrics {
        id: figure

        font: input.font
        text: input.text.length > 0 ? input.text : input.placeholderText
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 2

        // A locked figure says so beside its label, whichever figure it is.
        SheetIcon {
            objectName: box.objectName + "Lock"
            visible: input.readOnly
            glyph: "lock"
            size: 10
            color: AppTheme.current.fieldLabel
        }

        Label {
            id: caption

            Layout.fillWidth: true
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 10
            color: AppTheme.current.fieldLabel
        }
    }

    NumericTextField {
        id: input

        objectName: box.objectName + "Input"
        Layout.fillWidth: true
        // Narrow until its line gives it room: a row of four fits a phone.
        implicitWidth: 40
        implicitHeight: 36
        // A locked figure takes no focus: no cursor and no lit underline invite typing.
        activeFocusOnPress: !input.readOnly
        topPadding: 6
        bottomPadding: 6
        onEdited: text => box.editor.edit(box.fieldName, text)
        onActiveFocusChanged: {
            if (activeFocus) {
                input.text = box.editor.focusText(box.fieldName, input.text)
                input.cursorPosition = input.text.length
            }
        }

        Binding on text {
            when: !input.activeFocus
            value: box.shownText
            restoreMode: Binding.RestoreNone
        }

        // A figure the sheet refused goes at once: the field takes the figure it keeps again,
        // as it reads when typed into.
        Connections {
            target: box.editor

            function onEditRefused() {
                if (input.activeFocus) {
                    input.text = box.editor.focusText(box.fieldName, box.shownText)
                    input.cursorPosition = input.text.length
                }
            }
        }

        // A locked figure reads greyed, as the locked chips do.
        Binding on color {
            when: input.readOnly
            value: AppTheme.current.fieldLabel
        }
    }
}
