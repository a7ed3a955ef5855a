pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The responsible technician: name and surname side by side, the professional title, the
// registration.
ColumnLayout {
    id: section

    required property ProjectConfigController controller

    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        spacing: 12

        FormTextField {
            objectName: "technicianName"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: Tr.name
            text: section.controller.technicianName
            error: section.controller.errors.technicianName ?? ""
            filter: InputFilterValidator {
                kind: InputFilterValidator.Kind.letters
            }
            onEdited: text => section.controller.technicianName = text
        }

        FormTextField {
            objectName: "technicianSurname"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            label: Tr.surname
            text: section.controller.technicianSurname
            filter: InputFilterValidator {
                kind: InputFilterValidator.Kind.letters
            }
            onEdited: text => section.controller.technicianSurname = text
        }
    }

    FormTextField {
        objectName: "technicianTitle"
        Layout.fillWidth: true
        label: Tr.professionalTitle
        hint: Tr.professionalTitleHint
        text: section.controller.technicianTitle
        filter: InputFilterValidator {
            kind: InputFilterValidator.Kind.letters
        }
        onEdited: text => section.controller.technicianTitle = text
    }

    FormTextField {
        objectName: "technicianRccm"
        Layout.fillWidth: true
        label: Tr.registrationRccm
        text: section.controller.technicianRccm
        error: section.controller.errors.technicianRccm ?? ""
        filter: InputFilterValidator {
            kind: InputFilterValidator.Kind.lettersAndDigits
        }
        onEdited: text => section.controller.technicianRccm = text
    }
}
