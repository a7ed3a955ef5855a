pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillbrook.App

// The dialog in which the technician signs. `capture` opens it on an empty surface with the
// caller's texts; `finished` carries the drawing as PNG bytes on confirm, or null when the
// dialog is cancelled or dismissed (a tap outside, the Escape key).
Dialog {
    id: pad

    property string hint
    property string cancelLabel
    property string clearLabel
    property string confirmLabel
    property bool answered: false
    readonly property alias surface: surface

    signal finished(var png)

    function capture(titleText, hintText, cancelText, clearText, confirmText) {
        title = titleText
        hint = hintText
        cancelLabel = cancelText
        clearLabel = clearText
        confirmLabel = confirmText
        surface.clear()
        answered = false
        open()
    }

    function answer(png) {
        answered = true
        close()
        finished(png)
    }

    objectName: "signaturePad"
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 500, 500)
    height: Math.min(parent ? parent.height - 48 : 350, 350)
    padding: 0
    topPadding: 0
    bottomPadding: 0

    background: Rectangle {
        color: AppTheme.current.surface
        radius: AppTheme.dialogRadius
    }

    onClosed: {
        if (!pad.answered) {
            pad.finished(null)
        }
    }

    header: RowLayout {
        spacing: 8

        AppIcon {
            Layout.leftMargin: 16
            Layout.topMargin: 12
            name: "draw"
            size: 20
            color: AppTheme.current.strongText
        }

        Label {
            Layout.topMargin: 12
            Layout.fillWidth: true
            text: pad.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: AppTheme.current.strongText
        }

        Button {
            objectName: "signatureClear"
            Layout.rightMargin: 16
            Layout.topMargin: 12
            flat: true
            leftPadding: 8
            rightPadding: 8
            font.pixelSize: 12
            text: pad.clearLabel
            onClicked: surface.clear()

            contentItem: Row {
                spacing: 4

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh"
                    size: 16
                    color: AppTheme.current.primary
                }

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: pad.clearLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: AppTheme.current.primary
                }
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Rectangle {
            objectName: "signatureArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 12
            color: "white"
            radius: 8
            border.width: 1
            border.color: "#E5E7EB"

            SignatureSurface {
                id: surface

                objectName: "signatureSurface"
                anchors.fill: parent
            }
        }

        Label {
            objectName: "signatureHint"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: pad.hint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: "#6B7280"
        }
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }

        Button {
            objectName: "signatureCancel"
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            flat: true
            text: pad.cancelLabel
            onClicked: pad.close()
        }

        Button {
            objectName: "signatureConfirm"
            Layout.rightMargin: 12
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            enabled: surface.hasSignature
            text: pad.confirmLabel
            onClicked: pad.answer(surface.exportPng())

            // Filled: drawn by hand, so that it looks the same whatever renders it.
            background: Rectangle {
                implicitWidth: 88
                implicitHeight: 40
                radius: AppTheme.buttonRadius
                color: AppTheme.current.primary
                opacity: parent.enabled ? 1 : 0.38
            }

            contentItem: Label {
                text: pad.confirmLabel
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.weight: Font.DemiBold
                color: AppTheme.current.onPrimary
            }
        }
    }
}
