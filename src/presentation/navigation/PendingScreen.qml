pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// The page of a screen still to come: its application bar with the title, back and home.
Page {
    id: screen

    // The translation key of the title.
    property string titleKey
    // Pages opened with more properties than the pending page knows keep them here.
    property var draftId
    property bool isReadOnly: false

    objectName: "pendingScreen"

    header: AppBar {
        title: Tr[screen.titleKey] ?? ""
        showBack: true
        onHomeRequested: Navigation.goHome(screen)
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }
}
