pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The keypad from the bottom of the window on which up to three factors are typed as one
// expression, "a × b × c". `show` opens it; `finished` carries the confirmed factors (a
// MeasurementResult) on "✓", and null when the keypad is closed any other way.
Drawer {
    id: keypad

    signal finished(var result)

    property bool confirmed: false
    readonly property alias controller: controller

    // The keys' own colours: each kind of key keeps its colour in both themes.
    readonly property var keyColours: ({
        times: "#00897B",
        confirm: "#43A047",
        clear: "#E53935",
        backspace: "#FB8C00"
    })
    readonly property color ink: AppTheme.dark ? "#C5CAE9" : "#1A237E"
    readonly property color active: "#1E88E5"

    // Opens the keypad on the given factors; the first slot is labelled `firstLabel`.
    function show(firstLabel, length, width, height) {
        controller.firstLabel = firstLabel
        controller.startFrom(length, width, height)
        confirmed = false
        open()
    }

    objectName: "measurementKeypad"
    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 400
    height: content.implicitHeight
    dragMargin: 0

    background: Rectangle {
        color: AppTheme.current.surface
        radius: 16
        // Only the top corners are rounded: the lower half is covered square.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    onClosed: {
        if (!keypad.confirmed) {
            keypad.finished(null)
        }
    }

    MeasurementKeypadController {
        id: controller
    }

    ColumnLayout {
        id: content

        width: keypad.width
        spacing: 10

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            width: 40
            height: 4
            radius: 2
            color: AppTheme.current.divider
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            spacing: 8

            Repeater {
                model: controller.factorSlots

                delegate: Rectangle {
                    id: factorSlot

                    required property var modelData
                    required property int index

                    objectName: "keypadSlot" + index
                    Layout.fillWidth: true
                    implicitHeight: 48
                    radius: 8
                    color: modelData.hasValue ? Qt.rgba(0.12, 0.53, 0.9, 0.12) : "transparent"
                    border.width: modelData.active ? 2 : 1
                    border.color: modelData.active ? keypad.active : AppTheme.current.border

                    Column {
                        anchors.centerIn: parent

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: factorSlot.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: AppTheme.current.fieldHint
                        }

                        Label {
                            objectName: "keypadSlotValue"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: factorSlot.modelData.hasValue ? factorSlot.modelData.value : "\u2014"
                            textFormat: Text.PlainText
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                            color: factorSlot.modelData.hasValue ? keypad.ink : "#BDBDBD"
                        }
                    }
                }
            }
        }

        Label {
            objectName: "keypadExpression"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            text: controller.expression.length > 0 ? controller.expression : "0"
            textFormat: Text.PlainText
            font.pixelSize: 30
            font.bold: true
            color: controller.expression.length > 0 ? keypad.ink : "#BDBDBD"
        }

        Grid {
            id: keyGrid

            readonly property real keyWidth: (width - 3 * columnSpacing) / 4

            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            columns: 4
            rowSpacing: 8
            columnSpacing: 8

            Repeater {
                model: controller.keyPad

                delegate: ItemDelegate {
                    id: key

                    required property var modelData
                    readonly property color tint: keypad.keyColours[modelData.kind] ?? "transparent"
                    readonly property bool coloured: modelData.kind !== "digit"

                    objectName: "keypadKey_" + modelData.name
                    width: keyGrid.keyWidth
                    height: 52
                    padding: 0
                    text: modelData.label

                    background: Rectangle {
                        radius: 10
                        color: key.coloured ? key.tint
                                            : (AppTheme.dark ? "#2C313C" : "#EEF0F4")
                        opacity: key.down ? 0.75 : 1
                    }

                    contentItem: Label {
                        text: key.text
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: key.text.length === 1 ? 22 : 18
                        font.weight: Font.DemiBold
                        color: key.coloured ? "white" : keypad.ink
                    }

                    onClicked: {
                        if (modelData.kind === "confirm") {
                            keypad.confirmed = true
                            const result = controller.result()
                            keypad.close()
                            keypad.finished(result)
                        } else {
                            controller.press(modelData.label)
                        }
                    }
                }
            }
        }
    }
}
