pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// A date that cannot be typed: the field shows it as dd/mm/yyyy, a tap opens the picker, and
// a day confirmed there is told through `picked` as an ISO text ("2024-03-05").
FormTextField {
    id: field

    // The date shown, as an ISO text; "" for none.
    property string value

    readonly property alias dialog: dialog
    // How many days after today the picker offers.
    property alias daysAhead: pickerState.daysAhead

    signal picked(string isoDate)

    readOnly: true
    hint: "dd/mm/yyyy"
    trailingIcon: "calendar"
    text: pickerState.textOf(field.value)
    onTapped: dialog.openAt(field.value)

    DatePickerState {
        id: pickerState
    }

    DatePickerDialog {
        id: dialog

        objectName: field.objectName + "Dialog"
        picker: pickerState
        onConfirmed: field.picked(pickerState.selected)
    }
}
