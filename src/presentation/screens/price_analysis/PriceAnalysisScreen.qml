pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The active project's price analysis coefficients and hourly labour rate. The fields start
// from the project once, when the screen opens; every change stores all three.
Item {
    id: screen

    property bool embedded: false
    readonly property PriceAnalysisController controller: analysis

    function saveAll() {
        analysis.save(kSg.input.text, kUi.input.text, hourlyRate.input.text)
    }

    objectName: "priceAnalysisScreen"

    PriceAnalysisController {
        id: analysis

        context: screen
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.current.scaffold
    }

    AppBar {
        id: bar

        visible: !screen.embedded
        height: visible ? implicitHeight : 0
        anchors.left: parent.left
        anchors.right: parent.right
        title: Tr.priceAnalysis
        showBack: true
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column

            x: 12
            y: 12
            width: parent.width - 24
            spacing: 14

            Rectangle {
                objectName: "priceAnalysisHeader"
                Layout.fillWidth: true
                implicitHeight: 52
                radius: 10
                color: AppTheme.current.dark ? "#3E2A12" : "#FFF3E0"
                border.color: AppTheme.current.dark ? "#8A5A1C" : "#FFCC80"

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 10

                    AppIcon {
                        name: "barChart"
                        size: 22
                        color: AppTheme.legible(AppTheme.current.dark ? "#FFB74D" : "#E65100",
                                                AppTheme.current.dark ? "#3E2A12" : "#FFF3E0")
                    }

                    Label {
                        Layout.fillWidth: true
                        text: Tr.priceAnalysis
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: AppTheme.legible(AppTheme.current.dark ? "#FFB74D" : "#E65100",
                                                AppTheme.current.dark ? "#3E2A12" : "#FFF3E0")
                    }
                }
            }

            CaptionedNumberField {
                id: kSg

                Layout.fillWidth: true

                objectName: "kSg"
                caption: analysis.overheadLabel
                text: analysis.kSgText
                refused: analysis.kSgRefused
                refusedText: analysis.refusedText
                onEdited: screen.saveAll()
            }

            CaptionedNumberField {
                id: kUi

                Layout.fillWidth: true

                objectName: "kUi"
                caption: analysis.profitLabel
                text: analysis.kUiText
                refused: analysis.kUiRefused
                refusedText: analysis.refusedText
                onEdited: screen.saveAll()
            }

            CaptionedNumberField {
                id: hourlyRate

                Layout.fillWidth: true

                objectName: "hourlyRate"
                caption: analysis.hourlyRateLabel
                suffix: analysis.hourlyRateSuffix
                text: analysis.hourlyRateText
                refused: analysis.hourlyRateRefused
                refusedText: analysis.refusedText
                onEdited: screen.saveAll()
            }
        }
    }
}
