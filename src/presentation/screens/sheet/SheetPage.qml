pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The takeoff sheet on a page of its own: the application bar with home and back above it.
Page {
    id: page

    // Opened as the takeoff screen is; an archived project's sheet comes with that screen.
    property bool isReadOnly: false
    property var draftId

    readonly property alias table: table

    objectName: "sheetPage"

    header: AppBar {
        title: Tr.appTitle
        showBack: true
        onHomeRequested: Navigation.goHome(page)
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    ComputationTable {
        id: table

        anchors.fill: parent
    }
}
