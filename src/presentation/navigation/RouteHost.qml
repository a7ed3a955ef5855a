pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// One page on an AppNavigator: builds the page and moves it by its route's curves while
// `progress` runs from 0 to 1 (push) or back (pop). A page that fails to build is replaced by
// the error panel.
Item {
    id: host

    property var route: AppPageRoutes.forward()
    // The URL of the page's QML file, or a Component declared in a file without bound component
    // behaviour.
    property var page
    property var pageProperties: ({})
    property real progress: 1
    readonly property Item pageItem: loader.item
    readonly property bool failed: loader.status === Loader.Error

    readonly property point offset: route.offsetAt(progress)
    readonly property real pageScale: route.scaleAt(progress)

    opacity: route.opacityAt(progress)
    transform: [
        Translate {
            x: host.offset.x * host.width
            y: host.offset.y * host.height
        },
        Scale {
            origin.x: host.width / 2
            origin.y: host.height / 2
            xScale: host.pageScale
            yScale: host.pageScale
        }
    ]

    // A page given by URL gets its properties as it is created; a component declares its own.
    Component.onCompleted: {
        if (host.page && typeof host.page.createObject === "function") {
            loader.sourceComponent = host.page
        } else {
            loader.setSource(host.page, host.pageProperties)
        }
    }

    Loader {
        id: loader

        anchors.fill: parent
    }

    // Built only for a page that failed, so every page does not carry a hidden one.
    Loader {
        anchors.fill: parent
        active: host.failed
        source: Qt.resolvedUrl("ErrorPanel.qml")
    }
}
