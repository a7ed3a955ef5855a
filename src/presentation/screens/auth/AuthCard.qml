pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quillbrook.App
import QtQuick.Controls.Material

// The white card that holds an account form, light in both themes.
Rectangle {
    id: card

    default property alias content: column.data

    implicitHeight: column.implicitHeight + 48
    radius: 20
    color: "white"
    Material.theme: Material.Light

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
    }
}
