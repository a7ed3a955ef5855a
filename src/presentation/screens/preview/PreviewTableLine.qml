pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// One line of the preview's table: the header, a zone or section band across the table, a
// row's ten cells, its note under the description, or a section total under the last columns.
Rectangle {
    id: line

    required property string kind
    required property string text
    required property var cells
    required property color background
    property var widths: []
    // Qt's alignment flags of each column's cells.
    property var alignments: []

    readonly property bool banded: kind === "zone" || kind === "section"
    readonly property bool celled: kind === "header" || kind === "data" || kind === "total"

    implicitHeight: banded ? band.implicitHeight : kind === "note" ? note.implicitHeight
                                                                  : cellRow.implicitHeight
    height: implicitHeight
    color: background
    border.width: 0.5
    border.color: "#CCCCCC"

    // The font the cells are drawn in, at its own size: what their fitting measures.
    Label {
        id: fontProbe

        visible: false
    }

    Label {
        id: band

        visible: line.banded
        width: parent.width
        padding: 6
        text: line.banded ? line.text : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: line.kind === "zone" ? 12 : 11
        font.weight: Font.Bold
        color: line.kind === "zone" ? "#6A1B9A" : "#0D47A1"
    }

    Label {
        id: note

        visible: line.kind === "note"
        x: line.widths.length > 0 ? line.widths[0] : 0
        width: parent.width - x
        leftPadding: 6
        topPadding: 1
        rightPadding: 0
        bottomPadding: 2
        text: line.kind === "note" ? line.text : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 10
        font.italic: true
        color: "#616161"
    }

    Row {
        id: cellRow

        visible: line.celled

        Repeater {
            model: line.celled ? line.widths.length : 0

            delegate: Label {
                id: cell

                required property int index
                readonly property string shown: line.cells[index] ?? ""
                // A row's figures and a section's total shrink to their cell, down to a floor,
                // and wrap beyond it between digit groups only; a heading and the section
                // total's label shrink until their widest word fits, and wrap between words.
                readonly property bool figure: (line.kind === "data" && index >= 3)
                                               || (line.kind === "total" && index === 9)
                readonly property bool heading: line.kind === "header"
                                                || (line.kind === "total" && index === 8)
                readonly property bool bold: line.kind !== "data" || index === 9
                readonly property font wanted: Qt.font({
                    family: fontProbe.font.family,
                    pixelSize: 11,
                    weight: bold ? Font.Bold : Font.Normal
                })
                readonly property real room: width - leftPadding - rightPadding
                readonly property var fitted: figure ? TextFitting.figure(shown, wanted, room, 8)
                                                     : null

                objectName: "previewCell_" + index
                width: line.widths[index]
                leftPadding: 4
                rightPadding: 4
                topPadding: line.kind === "header" ? 6 : 5
                bottomPadding: topPadding
                text: figure ? fitted.text : shown
                textFormat: Text.PlainText
                wrapMode: figure ? Text.NoWrap : heading ? Text.WordWrap : Text.Wrap
                horizontalAlignment: line.kind === "header" ? Text.AlignHCenter
                                     : line.kind === "total" ? Text.AlignRight
                                     : line.alignments[index] ?? Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font.family: wanted.family
                font.pixelSize: figure ? fitted.pixelSize
                                       : heading ? TextFitting.headingPixelSize(shown, wanted, room)
                                                 : 11
                font.weight: wanted.weight
                color: line.kind === "header" ? "white" : line.kind === "total" ? "#0D47A1"
                                                                                : "#212121"

                Rectangle {
                    visible: cell.index > 0 && line.kind !== "total"
                    // Half a pixel wide, drawn as a faint pixel rather than dropped.
                    antialiasing: true
                    width: 0.5
                    height: line.height
                    color: "#CCCCCC"
                }
            }
        }
    }
}
