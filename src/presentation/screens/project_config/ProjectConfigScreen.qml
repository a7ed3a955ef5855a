pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The project set-up form: where the project lies and when, its client and its technician.
// The form keeps the project stored while it is edited; "Save & Continue" checks it and takes
// the project on to its takeoff sheet, which opens above the form.
Page {
    id: screen

    // The project to set up.
    property string draftId

    readonly property alias controller: controller

    objectName: "projectConfigScreen"

    function saveAndProceed() {
        controller.saveAndContinue().then(proceed => {
            if (proceed) {
                Navigation.openTakeoff(screen, { isReadOnly: false })
            } else if (controller.saveError.length > 0) {
                // The press is answered where the surveyor looks: the failure's box, above
                // the first card, comes into view from wherever the form was scrolled.
                scroller.contentY = 0
            }
        })
    }

    ProjectConfigController {
        id: controller

        draftId: screen.draftId
    }

    Component.onCompleted: controller.load()

    header: AppBar {
        title: Tr.projectConfiguration
        showBack: true
        hasForward: true
        forwardEnabled: controller.forwardEnabled
        forwardTooltip: Tr.goToMetrics
        onHomeRequested: Navigation.goHome(screen)
        onForwardRequested: screen.saveAndProceed()
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controller.loading
        running: visible
    }

    ColumnLayout {
        objectName: "projectConfigLoadFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: !controller.loading && !controller.loaded && controller.loadError.length > 0
        spacing: 12

        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "errorOutline"
            size: 40
            color: AppTheme.failure
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: controller.loadError
            textFormat: Text.PlainText
            color: AppTheme.current.fieldLabel
        }
    }

    // Shown once the project is read; each field then starts from its text.
    Flickable {
        id: scroller

        anchors.fill: parent
        visible: controller.loaded
        contentWidth: width
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: column

            width: Math.min(700, scroller.width - 32)
            x: (scroller.width - width) / 2
            y: 12
            spacing: 0

            Rectangle {
                objectName: "projectConfigSaveError"
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                visible: controller.saveError.length > 0
                implicitHeight: saveErrorText.implicitHeight + 20
                radius: 8
                color: Qt.rgba(0.83, 0.18, 0.18, 0.1)
                border.color: AppTheme.failure

                Label {
                    id: saveErrorText

                    objectName: "projectConfigSaveErrorText"
                    anchors.fill: parent
                    anchors.margins: 10
                    wrapMode: Text.Wrap
                    verticalAlignment: Text.AlignVCenter
                    text: controller.saveError
                    textFormat: Text.PlainText
                    color: AppTheme.failure
                }
            }

            SectionCard {
                Layout.fillWidth: true
                icon: "locationPin"
                title: Tr.projectData

                CountryDropdownField {
                    objectName: "country"
                    Layout.fillWidth: true
                    label: Tr.country
                    value: controller.country
                    text: controller.countryText
                    error: controller.errors.country ?? ""
                    onEdited: text => controller.countryText = text
                    onCountryChosen: name => controller.chooseCountry(name)
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12

                    FormTextField {
                        objectName: "city"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: Tr.city
                        text: controller.city
                        error: controller.errors.city ?? ""
                        filter: InputFilterValidator {
                            kind: InputFilterValidator.Kind.letters
                        }
                        onEdited: text => controller.city = text
                    }

                    FormTextField {
                        objectName: "municipality"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop
                        label: Tr.municipality
                        text: controller.municipality
                        error: controller.errors.municipality ?? ""
                        filter: InputFilterValidator {
                            kind: InputFilterValidator.Kind.lettersAndDigits
                        }
                        onEdited: text => controller.municipality = text
                    }
                }

                DatePickerField {
                    objectName: "projectDate"
                    Layout.fillWidth: true
                    label: Tr.projectDate
                    value: controller.projectDate
                    onPicked: isoDate => controller.chooseDate(isoDate)
                }
            }

            SectionCard {
                Layout.fillWidth: true
                Layout.topMargin: 12
                icon: "person"
                title: Tr.exportClient

                ClientFormSection {
                    Layout.fillWidth: true
                    controller: controller
                }
            }

            SectionCard {
                Layout.fillWidth: true
                Layout.topMargin: 12
                icon: "engineer"
                title: Tr.exportTechnician

                TechnicianFormSection {
                    Layout.fillWidth: true
                    controller: controller
                }
            }

            Button {
                objectName: "saveAndContinue"
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.bottomMargin: 32
                Layout.preferredHeight: 48
                highlighted: true
                enabled: !controller.busy
                Material.background: AppTheme.current.primary
                onClicked: screen.saveAndProceed()

                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 8

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Tr.saveAndContinue
                            textFormat: Text.PlainText
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: AppTheme.current.onPrimary
                        }

                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrowForward"
                            size: 20
                            color: AppTheme.current.onPrimary
                        }
                    }
                }
            }
        }
    }
}
