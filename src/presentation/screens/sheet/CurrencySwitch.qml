pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The active project's currency: three chips, or a small spinner while the project loads or
// switches currency.
Item {
    id: currencySwitch

    required property GrandTotalController controller

    objectName: "currencySwitch"
    implicitWidth: chips.implicitWidth
    implicitHeight: 28
    Accessible.name: "Switch currency between EUR and FCFA"

    BusyIndicator {
        objectName: "currencySpinner"
        anchors.centerIn: parent
        width: 16
        height: 16
        padding: 0
        visible: currencySwitch.controller.switching
        running: visible
        Material.accent: "white"
    }

    Row {
        id: chips

        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: !currencySwitch.controller.switching

        Repeater {
            model: currencySwitch.controller.currencyCodes

            delegate: CurrencyChip {
                required property string modelData

                objectName: "currencyChip_" + modelData
                label: modelData
                selected: modelData === currencySwitch.controller.currencyCode
                onClicked: currencySwitch.controller.switchCurrency(modelData)
            }
        }
    }
}
