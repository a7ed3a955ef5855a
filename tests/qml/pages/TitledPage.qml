pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A page of the application's own make for navigation tests: its application bar with the
// title, back and home.
Page {
    id: screen

    // The translation key of the title.
    property string titleKey

    objectName: "titledPage"

    header: AppBar {
        title: Tr[screen.titleKey] ?? ""
        showBack: true
        onHomeRequested: Navigation.goHome(screen)
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }
}
