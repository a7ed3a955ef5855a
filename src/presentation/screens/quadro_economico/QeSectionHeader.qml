pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillbrook.App

// A part's title in its colour, on a band of that colour.
Rectangle {
    id: header

    property string title
    property color tone: ModuleColors.works

    implicitHeight: label.implicitHeight + 16
    radius: 8
    color: Qt.tint(AppTheme.current.scaffold, Qt.rgba(header.tone.r, header.tone.g, header.tone.b,
                                                      0.08))

    Label {
        id: label

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 14
        font.weight: Font.Bold
        // The tone, darkened or lifted until it reads on its band.
        color: AppTheme.legible(header.tone, header.color)
    }
}
