pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The blue band over the cards: how many projects, how many active and completed, and the
// value of those not archived, one line per currency.
Rectangle {
    id: bar

    property int total
    property int active
    property int completed
    property var values: []
    // The value under the counts, on a line of its own, rather than beside them.
    property bool stacked: false

    implicitHeight: column.implicitHeight + 24
    radius: AppTheme.cardRadius
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: "#0D47A1"
        }
        GradientStop {
            position: 1
            color: "#1976D2"
        }
    }

    component StatItem: ColumnLayout {
        id: stat

        property string iconName
        property string valueText
        property string label
        property color valueColor: "white"

        spacing: 2

        RowLayout {
            spacing: 5

            AppIcon {
                name: stat.iconName
                size: 15
                color: stat.valueColor
            }

            Label {
                objectName: "summaryValue_" + stat.iconName
                text: stat.valueText
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.Bold
                color: stat.valueColor
            }
        }

        Label {
            text: stat.label
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "#F2FFFFFF"
        }
    }

    component ValueBlock: ColumnLayout {
        spacing: 2

        Repeater {
            model: bar.values

            RowLayout {
                id: valueLine

                required property string modelData
                required property int index

                Layout.fillWidth: true
                spacing: 5

                AppIcon {
                    opacity: valueLine.index === 0 ? 1 : 0
                    name: "currency"
                    size: 15
                    color: "#FFE082"
                }

                Label {
                    objectName: "summaryValue_" + valueLine.index
                    Layout.fillWidth: true
                    text: valueLine.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: "#FFE082"
                }
            }
        }

        Label {
            text: Tr.value
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: "#F2FFFFFF"
        }
    }

    component StatDivider: Rectangle {
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        color: "#40FFFFFF"
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            StatItem {
                iconName: "folder"
                valueText: bar.total
                label: Tr.total
            }

            StatDivider {}

            StatItem {
                iconName: "editNote"
                valueText: bar.active
                label: Tr.active
                valueColor: "#B9F6CA"
            }

            StatDivider {}

            StatItem {
                iconName: "checkCircle"
                valueText: bar.completed
                label: Tr.completed
                valueColor: "#C8E6C9"
            }

            StatDivider {
                visible: !bar.stacked
            }

            ValueBlock {
                Layout.fillWidth: true
                visible: !bar.stacked
            }
        }

        ValueBlock {
            Layout.fillWidth: true
            visible: bar.stacked
        }
    }
}
