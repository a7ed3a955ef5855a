pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The empty sheet, where the first item is dropped.
Rectangle {
    id: zone

    property bool hovering: false

    objectName: "sheetEmptyZone"
    implicitHeight: column.implicitHeight + 48
    radius: 12
    color: zone.hovering ? "#E0F2F1" : AppTheme.current.surface
    border.width: zone.hovering ? 2 : 1
    border.color: zone.hovering ? "#009688" : AppTheme.current.border

    Behavior on color {
        ColorAnimation {
            duration: 200
        }
    }

    ColumnLayout {
        id: column

        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 8

        SheetIcon {
            Layout.alignment: Qt.AlignHCenter
            glyph: zone.hovering ? "arrowDown" : "table"
            size: 48
            color: zone.hovering ? "#009688" : "#9E9E9E"
        }

        Label {
            objectName: "sheetEmptyTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: zone.hovering ? Tr.addEmptyRow : Tr.noComputationRows
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: zone.hovering ? "#009688" : AppTheme.current.strongText
        }

        Label {
            Layout.fillWidth: true
            visible: !zone.hovering
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.noComputationRowsHint
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: AppTheme.current.fieldLabel
        }
    }
}
