pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The root's home: owns the navigator in which every screen of the window runs.
Item {
    id: gate

    readonly property AppNavigator navigator: navigator

    AppNavigator {
        id: navigator

        objectName: "gateNavigator"
        anchors.fill: parent
        initialItem: RouteHost {
            page: Qt.resolvedUrl("TitlePage.qml")
        }
    }
}
