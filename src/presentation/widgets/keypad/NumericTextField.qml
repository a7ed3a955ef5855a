pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillbrook.App

// The compact field of a decimal number: digits, "." and "," only. Any other character typed
// or pasted is dropped, and the cursor stays where it was among the characters kept.
// `edited` carries the whole text after each change by the user.
TextField {
    id: field

    property string label
    property string suffix
    property string hint
    // Also takes a "-" in front: a factor that deducts.
    property bool allowsMinus: false

    signal edited(string text)

    placeholderText: field.hint.length > 0 ? field.hint : field.label

    placeholderTextColor: AppTheme.current.fieldHint
    selectByMouse: true
    font.pixelSize: 12
    inputMethodHints: Qt.ImhFormattedNumbersOnly | Qt.ImhNoPredictiveText
    rightPadding: suffixLabel.visible ? suffixLabel.implicitWidth + 12 : leftPadding

    onTextEdited: {
        const kept = filter.apply(field.text, field.cursorPosition)
        if (kept.text !== field.text) {
            field.text = kept.text
            field.cursorPosition = kept.cursorPosition
        }
        field.edited(field.text)
    }

    TextFieldFilter {
        id: filter

        pattern: "[0-9.,]"
        leadingMinus: field.allowsMinus
    }

    Label {
        id: suffixLabel

        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: field.suffix.length > 0
        text: field.suffix
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: AppTheme.current.fieldHint
    }
}
