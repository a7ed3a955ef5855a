pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// Draws the window's transient message at the bottom. A new message pushes the one on screen
// out with its exit animation; a horizontal swipe dismisses it.
Item {
    id: host

    // The message on screen, if any.
    property Item current: null

    function refresh() {
        if (host.current) {
            host.current.leave()
            host.current = null
        }
        if (SnackBarHelper.showing) {
            host.current = bar.createObject(host, {
                message: SnackBarHelper.message,
                actionLabel: SnackBarHelper.actionLabel,
                fill: SnackBarHelper.hasBackgroundColor ? SnackBarHelper.backgroundColor
                                                        : AppTheme.current.strongText,
                themed: !SnackBarHelper.hasBackgroundColor
            })
        }
    }

    Connections {
        target: SnackBarHelper

        property int shownSerial: 0

        function onCurrentChanged() {
            if (SnackBarHelper.serial !== shownSerial || !SnackBarHelper.showing) {
                shownSerial = SnackBarHelper.serial
                host.refresh()
            }
        }
    }

    Component {
        id: bar

        Rectangle {
            id: snack

            property string message
            property string actionLabel
            property color fill
            property bool themed: true
            property bool leaving: false

            function leave() {
                leaving = true
                exit.start()
            }

            objectName: "snackBar"
            x: (host.width - width) / 2
            y: host.height - height - 16
            width: Math.min(host.width - 32, 560)
            height: Math.max(48, content.implicitHeight + 24)
            radius: AppTheme.snackBarRadius
            // A message in the theme's colours follows a change of theme while it shows.
            color: snack.themed ? AppTheme.current.strongText : snack.fill
            opacity: 0

            Component.onCompleted: enter.start()

            NumberAnimation {
                id: enter

                target: snack
                property: "opacity"
                to: 1
                duration: 150
            }

            SequentialAnimation {
                id: exit

                NumberAnimation {
                    target: snack
                    property: "opacity"
                    to: 0
                    duration: 150
                }
                ScriptAction {
                    script: snack.destroy()
                }
            }

            Row {
                id: content

                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                spacing: 8

                Label {
                    width: parent.width - (action.visible ? action.width + 8 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: snack.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: snack.themed && AppTheme.dark ? "#1A1A2E" : "white"
                }

                Button {
                    id: action

                    objectName: "snackBarAction"
                    visible: snack.actionLabel.length > 0
                    enabled: !snack.leaving
                    flat: true
                    text: snack.actionLabel
                    Material.foreground: AppTheme.dark ? AppTheme.seed : "#A8C8FF"
                    onClicked: SnackBarHelper.triggerAction()
                }
            }

            DragHandler {
                id: swipe

                enabled: !snack.leaving
                yAxis.enabled: false
                onActiveChanged: {
                    if (!active) {
                        if (Math.abs(snack.x - (host.width - snack.width) / 2) > snack.width / 4) {
                            SnackBarHelper.dismiss()
                        } else {
                            snack.x = Qt.binding(() => (host.width - snack.width) / 2)
                        }
                    }
                }
            }
        }
    }
}
