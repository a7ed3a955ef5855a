pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillbrook.App

// A label at the left and its amount at the right, on one line whose height is the taller of
// the two; a long label takes a second line and the amount stays whole, centred beside it.
// Laid out by anchors, not by a row layout: a row layout kept the height its wrapping label had
// when first laid out at no width and centred the amount on that height, below its own line
// and over the next ones, until something laid it out again.
Item {
    id: line

    property string label
    property string amount
    // The amount's own name, for the views' tests.
    property string amountName: line.objectName + "Amount"
    property real labelSize: 13
    property bool labelBold: false
    property color labelColor: AppTheme.current.strongText
    property real amountSize: 13
    property int amountWeight: Font.Normal
    property color amountColor: AppTheme.current.strongText

    implicitWidth: name.implicitWidth + 12 + figure.implicitWidth
    implicitHeight: Math.max(name.implicitHeight, figure.implicitHeight)

    Label {
        id: name

        anchors.left: parent.left
        anchors.right: figure.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: line.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: line.labelSize
        font.bold: line.labelBold
        color: line.labelColor
    }

    Label {
        id: figure

        objectName: line.amountName
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: line.amount
        textFormat: Text.PlainText
        font.pixelSize: line.amountSize
        font.weight: line.amountWeight
        color: line.amountColor
    }
}
