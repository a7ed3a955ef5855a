pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// One filter of the dashboard: its label and its count in a small badge, tinted with its
// colour while it is the selected one.
AbstractButton {
    id: chip

    required property string key
    required property string label
    required property int count
    required property string chipColor
    required property bool selected

    // The chip's colour as a text reads on the chip and on its count's tinted pill.
    readonly property color tone: AppTheme.legible(chip.selected ? chip.chipColor
                                                                 : AppTheme.current.fieldLabel,
                                                   Qt.tint(AppTheme.current.scaffold,
                                                           Qt.alpha(chip.selected ? chip.chipColor
                                                                                  : AppTheme.current.fieldLabel,
                                                                    0.45)))

    objectName: "dashboardFilter_" + chip.key
    hoverEnabled: true
    leftPadding: 12
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Qt.alpha(chip.chipColor, 0.14)
                             : chip.hovered ? Qt.alpha(AppTheme.current.fieldLabel, 0.10)
                                            : Qt.alpha(AppTheme.current.fieldLabel, 0.06)
        border.width: 1
        border.color: chip.selected ? Qt.alpha(chip.chipColor, 0.45)
                                    : Qt.alpha(AppTheme.current.fieldLabel, 0.18)

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }

    contentItem: RowLayout {
        spacing: 6

        Label {
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: chip.selected ? Font.DemiBold : Font.Normal
            color: chip.tone

            Behavior on color {
                ColorAnimation {
                    duration: 200
                }
            }
        }

        Rectangle {
            implicitWidth: Math.max(20, countLabel.implicitWidth + 10)
            implicitHeight: 20
            radius: 10
            color: Qt.alpha(chip.tone, 0.16)

            Label {
                id: countLabel

                objectName: "dashboardFilterCount_" + chip.key
                anchors.centerIn: parent
                text: chip.count
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: chip.selected ? Font.DemiBold : Font.Normal
                color: chip.tone
            }
        }
    }
}
