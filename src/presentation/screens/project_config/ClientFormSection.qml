pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The client: a physical person (name and surname) or a legal entity (company name and
// trade-register number), chosen by two segments. The fields of the type not shown keep their
// texts, so switching back shows them again.
ColumnLayout {
    id: section

    required property ProjectConfigController controller

    spacing: 16

    Rectangle {
        id: segments

        Layout.fillWidth: true
        implicitHeight: 40
        radius: 20
        color: "transparent"
        border.color: AppTheme.current.border
        border.width: 1
        clip: true

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Repeater {
                model: [
                    { legal: false, icon: "person", name: "clientTypePhysical" },
                    { legal: true, icon: "business", name: "clientTypeLegal" }
                ]

                delegate: AbstractButton {
                    id: segment

                    required property var modelData
                    required property int index

                    readonly property bool selected: section.controller.legalClient
                                                     === segment.modelData.legal
                    readonly property color tint: AppTheme.current.primary

                    objectName: segment.modelData.name
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    checkable: false
                    onClicked: section.controller.legalClient = segment.modelData.legal

                    // The selected segment is a pill of its own inside the outline.
                    background: Rectangle {
                        color: segment.selected
                               ? Qt.rgba(segment.tint.r, segment.tint.g, segment.tint.b, 0.14)
                               : "transparent"
                        radius: 20
                    }

                    // The label wraps where the segment is narrower than it; icon and label
                    // stand centred together.
                    contentItem: Item {
                        id: segmentContent

                        readonly property real labelWidth: Math.min(
                            segmentLabel.implicitWidth,
                            segmentContent.width - segmentIcon.width - 6 - 8)

                        AppIcon {
                            id: segmentIcon

                            x: (segmentContent.width - segmentIcon.width - 6
                                - segmentContent.labelWidth) / 2
                            anchors.verticalCenter: parent.verticalCenter
                            name: segment.modelData.icon
                            size: 18
                            color: segment.selected ? AppTheme.current.primary
                                                    : AppTheme.current.fieldLabel
                        }

                        Label {
                            id: segmentLabel

                            x: segmentIcon.x + segmentIcon.width + 6
                            width: segmentContent.labelWidth
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.modelData.legal ? Tr.legalEntity : Tr.physicalPerson
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            font.weight: segment.selected ? Font.DemiBold : Font.Normal
                            color: segment.selected ? AppTheme.current.primary
                                                    : AppTheme.current.strongText
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: !section.controller.legalClient
        spacing: 12

        FormTextField {
            objectName: "clientName"
            Layout.fillWidth: true
            label: Tr.name
            text: section.controller.clientName
            error: section.controller.errors.clientName ?? ""
            filter: InputFilterValidator {
                kind: InputFilterValidator.Kind.letters
            }
            onEdited: text => section.controller.clientName = text
        }

        FormTextField {
            objectName: "clientSurname"
            Layout.fillWidth: true
            label: Tr.surname
            text: section.controller.clientSurname
            error: section.controller.errors.clientSurname ?? ""
            filter: InputFilterValidator {
                kind: InputFilterValidator.Kind.letters
            }
            onEdited: text => section.controller.clientSurname = text
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: section.controller.legalClient
        spacing: 12

        FormTextField {
            objectName: "companyName"
            Layout.fillWidth: true
            label: Tr.companyName
            text: section.controller.companyName
            error: section.controller.errors.companyName ?? ""
            filter: InputFilterValidator {
                kind: InputFilterValidator.Kind.lettersAndDigits
            }
            onEdited: text => section.controller.companyName = text
        }

        FormTextField {
            objectName: "rccmClient"
            Layout.fillWidth: true
            label: Tr.rccm
            text: section.controller.rccmClient
            error: section.controller.errors.rccmClient ?? ""
            filter: InputFilterValidator {
                kind: InputFilterValidator.Kind.lettersAndDigits
            }
            onEdited: text => section.controller.rccmClient = text
        }
    }
}
