pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A pill of the card's classification line: an optional icon or dot, a text, an optional
// trailing arrow, tinted in its colour.
AbstractButton {
    id: chip

    property string leadingGlyph
    property bool dot: false
    property string trailingGlyph: "expandMore"
    property color tint: AppTheme.current.fieldLabel
    // Without a colour of its own, the chip is a quiet grey one.
    property bool quiet: false

    implicitHeight: 28
    implicitWidth: row.implicitWidth + 20
    padding: 0
    hoverEnabled: true

    // The chip's fill as drawn over the card, which its label must read against.
    readonly property color fill: chip.quiet
                                  ? (AppTheme.current.dark ? "#374151" : "#F3F4F6")
                                  : Qt.tint(AppTheme.current.surface,
                                            Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.1))
    // Read against a fill a shade deeper than the chip's own: the margin keeps the label at
    // 4.5:1 where a read-only sheet is drawn dimmed.
    readonly property color ink: AppTheme.legible(chip.quiet ? AppTheme.current.fieldLabel
                                                             : chip.tint,
                                                  Qt.tint(chip.fill, AppTheme.current.dark
                                                                     ? "#1AFFFFFF" : "#1A000000"))

    background: Rectangle {
        radius: height / 2
        color: chip.fill
        border.width: 1
        border.color: chip.quiet ? "transparent" : Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.3)
    }

    contentItem: Item {
        RowLayout {
            id: row

            anchors.centerIn: parent
            spacing: 4

            Rectangle {
                visible: chip.dot
                implicitWidth: 10
                implicitHeight: 10
                radius: 5
                color: chip.tint
            }

            SheetIcon {
                visible: chip.leadingGlyph.length > 0
                glyph: chip.leadingGlyph
                size: 14
                color: chip.quiet ? AppTheme.current.fieldLabel : chip.tint
            }

            Label {
                Layout.maximumWidth: 180
                text: chip.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: chip.ink
            }

            SheetIcon {
                visible: chip.trailingGlyph.length > 0
                glyph: chip.trailingGlyph
                size: 14
                color: chip.quiet ? AppTheme.current.fieldLabel
                                  : Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.6)
            }
        }
    }
}
