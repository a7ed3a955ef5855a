pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The stacked bar of the cost types, each segment as wide as its weight, and its legend with
// the shares of the four types' sum.
ColumnLayout {
    id: chart

    property var model

    spacing: 10

    Item {
        id: bar

        objectName: "summaryCostBar"
        Layout.fillWidth: true
        Layout.preferredHeight: 28

        Rectangle {
            id: track

            anchors.fill: parent
            radius: 8
            color: "#E5E7EB"
            clip: true

            Row {
                anchors.fill: parent

                Repeater {
                    model: chart.model

                    delegate: Rectangle {
                        id: segment

                        required property color lineColor
                        required property double segmentFraction
                        required property string segmentText

                        width: track.width * segmentFraction
                        height: track.height
                        color: lineColor

                        Label {
                            anchors.centerIn: parent
                            visible: segment.segmentText.length > 0
                            text: segment.segmentText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: AppTheme.textOn(segment.lineColor)
                        }
                    }
                }
            }
        }
    }

    Repeater {
        model: chart.model

        delegate: RowLayout {
            id: legend

            required property string label
            required property color lineColor
            required property string shareText
            required property string amountText

            Layout.fillWidth: true
            spacing: 8

            Rectangle {
                Layout.preferredWidth: 10
                Layout.preferredHeight: 10
                radius: 2
                color: legend.lineColor
            }
            Label {
                Layout.fillWidth: true
                text: legend.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: AppTheme.current.strongText
            }
            Label {
                text: legend.shareText
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: AppTheme.legible("#6B7280", AppTheme.current.scaffold)
            }
            Label {
                text: legend.amountText
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: AppTheme.current.strongText
            }
        }
    }
}
