pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// An entry of a card's menu: its icon, or a dot of its colour, beside its text. A checkable
// entry keeps the style's mark of the current choice in front of them.
MenuItem {
    id: entry

    // One of the sheet's icons; none leaves room for the dot or for nothing.
    property string glyph
    property color glyphColor: AppTheme.current.fieldLabel
    // A dot of this colour in place of an icon, when one is given.
    property color dotColor: "transparent"
    property color ink: AppTheme.current.strongText

    // Room for the style's mark of the current choice, in front of the entry's own content.
    readonly property real markRoom: entry.checkable && entry.indicator
                                     ? entry.indicator.width + entry.spacing : 0

    contentItem: Item {
        implicitWidth: row.implicitWidth + entry.markRoom
        implicitHeight: row.implicitHeight

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: entry.markRoom
            spacing: 12

            SheetIcon {
                objectName: entry.objectName + "Icon"
                visible: entry.glyph.length > 0
                glyph: entry.glyph
                size: 20
                color: entry.glyphColor
            }

            Rectangle {
                objectName: entry.objectName + "Dot"
                visible: entry.glyph.length === 0 && entry.dotColor.a > 0
                implicitWidth: 10
                implicitHeight: 10
                radius: 5
                color: entry.dotColor
            }

            Label {
                Layout.fillWidth: true
                text: entry.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font: entry.font
                color: entry.ink
            }
        }
    }
}
