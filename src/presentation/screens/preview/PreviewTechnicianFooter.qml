pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The technician's signature, line, name, title and registration number at the right, under
// a light rule.
Rectangle {
    id: footer

    property PreviewController controller

    implicitHeight: signed.implicitHeight + 33
    color: "white"
    radius: 4

    Rectangle {
        width: parent.width
        height: 1
        color: "#F3F4F6"
    }

    ColumnLayout {
        id: signed

        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 17
        spacing: 0

        SignatureView {
            objectName: "previewSignature"
            visible: footer.controller.hasSignature
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 220
            Layout.preferredHeight: 90
            Layout.bottomMargin: 8
            png: footer.controller.signature
        }
        Item {
            objectName: "previewSignatureSpace"
            visible: !footer.controller.hasSignature
            Layout.preferredWidth: 1
            Layout.preferredHeight: 40
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 200
            Layout.preferredHeight: 1
            Layout.bottomMargin: 8
            color: "#6B7280"
        }
        Label {
            objectName: "previewTechnicianName"
            Layout.alignment: Qt.AlignHCenter
            text: footer.controller.technicianName
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: "#1A1A2E"
        }
        Repeater {
            model: footer.controller.technicianDetails

            delegate: Label {
                required property string modelData

                Layout.alignment: Qt.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                color: "#6B7280"
            }
        }
    }
}
