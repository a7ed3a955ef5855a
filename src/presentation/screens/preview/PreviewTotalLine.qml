pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A line of the totals box: its label at the left and its amount at the right, the amount
// smaller when it is wide and, when it would not fit beside the label, under it over the whole
// line, wrapped between digit groups only if even that is too narrow.
Item {
    id: totalLine

    property string label
    property string amount
    property string amountName
    property int labelPixelSize: 12
    property int amountPixelSize: 12
    property int minimumPixelSize: 9
    property bool bold: false
    property real labelSpacing: 0
    property color textColor: "white"

    readonly property font labelFont: Qt.font({
        family: fontProbe.font.family,
        pixelSize: labelPixelSize,
        weight: bold ? Font.Bold : Font.Normal,
        letterSpacing: labelSpacing
    })
    readonly property font amountFont: Qt.font({
        family: fontProbe.font.family,
        pixelSize: amountPixelSize,
        weight: bold ? Font.Bold : Font.Normal
    })
    readonly property var fitted: TextFitting.figureBeside(amount, amountFont, width,
                                                           labelMetrics.advanceWidth + 8,
                                                           minimumPixelSize)

    implicitHeight: fitted.below ? labelText.implicitHeight + amountText.implicitHeight
                                 : Math.max(labelText.implicitHeight, amountText.implicitHeight)

    // The font the line is drawn in, at its own size: what its fitting measures.
    Label {
        id: fontProbe

        visible: false
    }

    TextMetrics {
        id: labelMetrics

        font: totalLine.labelFont
        text: totalLine.label
    }

    Label {
        id: labelText

        width: totalLine.fitted.below ? totalLine.width
                                      : totalLine.width - amountText.implicitWidth - 8
        y: totalLine.fitted.below ? 0 : (totalLine.height - implicitHeight) / 2
        text: totalLine.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        font: totalLine.labelFont
        color: totalLine.textColor
    }
    Label {
        id: amountText

        objectName: totalLine.amountName
        anchors.right: totalLine.right
        y: totalLine.fitted.below ? labelText.implicitHeight
                                  : (totalLine.height - implicitHeight) / 2
        text: totalLine.fitted.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignRight
        font.family: totalLine.amountFont.family
        font.weight: totalLine.amountFont.weight
        font.pixelSize: totalLine.fitted.pixelSize
        color: totalLine.textColor
    }
}
