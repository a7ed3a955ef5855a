pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The rows a read gave: how many, how many were skipped, the read's problems, and one check
// line per row. A failed import says why below the list.
ColumnLayout {
    id: view

    required property ImportDialogController controller
    property color green
    property color orange
    property color grey
    property color red

    spacing: 0

    RowLayout {
        objectName: "importSummary"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 8
        spacing: 8

        DocumentIcon {
            glyph: "checkCircle"
            size: 20
            color: view.green
        }

        Label {
            objectName: "importCount"
            text: view.controller.countText
            textFormat: Text.PlainText
            font.weight: Font.DemiBold
            color: view.green
        }

        Label {
            objectName: "importSkipped"
            visible: text.length > 0
            text: view.controller.skippedText
            textFormat: Text.PlainText
            color: view.grey
        }

        Item {
            Layout.fillWidth: true
        }

        Button {
            objectName: "importToggleAll"
            flat: true
            enabled: !view.controller.importing
            text: view.controller.toggleText
            onClicked: view.controller.toggleAll()
        }
    }

    Rectangle {
        id: strip

        objectName: "importErrorStrip"
        visible: view.controller.errorsText.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.bottomMargin: 4
        implicitHeight: stripText.implicitHeight + 12
        radius: 6
        color: AppTheme.dark ? "#4E342E" : "#FFF3E0"

        Label {
            id: stripText

            objectName: "importErrorText"
            anchors.fill: parent
            anchors.margins: 6
            text: view.controller.errorsText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            color: AppTheme.legible(view.orange, strip.color)
        }
    }

    ListView {
        id: list

        objectName: "importRowList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        model: view.controller.rows
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemDelegate {
            id: line

            required property int index
            required property string description
            required property string subtitle
            required property bool ticked

            objectName: "importRow_" + index
            width: ListView.view.width
            height: 52
            padding: 0
            enabled: !view.controller.importing
            onClicked: view.controller.setChecked(line.index, !line.ticked)

            contentItem: RowLayout {
                spacing: 4

                CheckBox {
                    objectName: "importRowCheck"
                    Layout.leftMargin: 4
                    checked: line.ticked
                    onToggled: view.controller.setChecked(line.index, checked)
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.rightMargin: 16
                    spacing: 2

                    Label {
                        Layout.fillWidth: true
                        text: line.description
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 14
                        color: AppTheme.current.strongText
                    }

                    Label {
                        objectName: "importRowSubtitle"
                        Layout.fillWidth: true
                        text: line.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: view.grey
                    }
                }
            }
        }
    }

    Label {
        objectName: "importFailure"
        visible: text.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 4
        text: view.controller.importError
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: view.red
    }
}
