pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A module screen still to come: its title in the middle of the space it is given. It has no
// page bar in either form; the embedded form is the one the module panel asks for.
Item {
    id: screen

    // The translation key of the title.
    property string titleKey
    property bool embedded: false

    objectName: "pendingModuleScreen"

    Rectangle {
        anchors.fill: parent
        color: AppTheme.current.scaffold
    }

    Label {
        objectName: "pendingModuleTitle"
        anchors.centerIn: parent
        width: Math.max(0, parent.width - 32)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: Tr[screen.titleKey] ?? ""
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: AppTheme.current.fieldHint
    }
}
