pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A module's screen on a page of its own, under an application bar with the module's title.
Page {
    id: page

    // The module's name ("libretto", …) and the translation key of the title.
    property string module
    property string titleKey

    objectName: "modulePage"

    header: AppBar {
        title: Tr[page.titleKey] ?? ""
        showBack: true
        onHomeRequested: Navigation.goHome(page)
    }

    background: Rectangle {
        color: AppTheme.current.scaffold
    }

    Loader {
        id: body

        anchors.fill: parent
        Component.onCompleted: {
            const entry = Routes.moduleScreens[page.module]
            if (entry) {
                body.setSource(entry.page, entry.properties)
            }
        }
    }
}
