pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One line of the sheet's menu: a group header, a divider or an entry with its icon.
MenuItem {
    id: entry

    required property string kind
    required property string value
    required property string label
    required property string glyph
    required property bool danger
    required property bool teal
    required property bool hasCheckBox
    required property bool ticked
    required property bool available

    readonly property bool isEntry: entry.kind === "entry"
    // The red of destructive entries, lightened on the dark theme's surface until it reads.
    readonly property color red: AppTheme.legible("#D32F2F", AppTheme.current.surface)

    objectName: entry.isEntry ? "sheetMenuItem_" + entry.value : "sheetMenu_" + entry.kind
    enabled: entry.isEntry && entry.available
    // The check box is the entry's own icon; the style's indicator stays away.
    indicator: null
    implicitHeight: entry.kind === "divider" ? 9 : entry.kind === "header" ? 30 : 40
    topPadding: 0
    bottomPadding: 0
    leftPadding: 16
    rightPadding: 20
    text: entry.label

    contentItem: Item {
        implicitWidth: entry.kind === "divider" ? 0 : row.implicitWidth
        implicitHeight: entry.kind === "divider" ? 1 : row.implicitHeight

        Rectangle {
            visible: entry.kind === "divider"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: AppTheme.current.divider
        }

        RowLayout {
            id: row

            visible: entry.kind !== "divider"
            anchors.fill: parent
            spacing: 12

            SheetIcon {
                visible: entry.isEntry
                Layout.preferredWidth: 20
                glyph: entry.glyph
                size: 20
                opacity: entry.available ? 1 : 0.38
                color: entry.danger ? entry.red
                     : entry.teal ? "#009688"
                     : AppTheme.current.fieldLabel
            }

            Label {
                Layout.fillWidth: true
                text: entry.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                opacity: entry.isEntry && !entry.available ? 0.38 : 1
                font.pixelSize: entry.kind === "header" ? 11 : 14
                font.weight: entry.kind === "header" ? Font.Bold : Font.Normal
                font.letterSpacing: entry.kind === "header" ? 1.0 : 0
                color: entry.kind === "header" ? "#9E9E9E"
                     : entry.danger ? entry.red
                     : AppTheme.current.strongText
            }
        }
    }
}
