pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The search field over the sheet; shown anew it starts empty.
Rectangle {
    id: bar

    required property ComputationTableController controller

    implicitHeight: 56
    color: AppTheme.current.surface

    onVisibleChanged: {
        if (visible) {
            field.clear()
            field.forceActiveFocus()
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 8

        SheetIcon {
            glyph: "search"
            size: 20
            color: AppTheme.current.fieldLabel
        }

        TextField {
            id: field

            objectName: "sheetSearchField"
            Layout.fillWidth: true
            placeholderText: Tr.searchComputation
            placeholderTextColor: AppTheme.current.fieldHint
            onTextChanged: bar.controller.setSearchQuery(text)
        }

        SheetToolButton {
            objectName: "sheetSearchClear"
            visible: field.text.length > 0
            glyph: "close"
            onClicked: field.clear()
        }
    }
}
