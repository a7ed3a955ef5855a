pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// Shows the phone, tablet or desktop form of a view by the width it is given, and switches
// as soon as the width crosses 600 or 900 pixels. A form that fails to load shows the error
// panel in its place.
Item {
    id: layout

    // Each form is the URL of a QML file or a Component declared in a file without bound
    // component behaviour (Qt 6.4 cannot build a bound component from another file).
    required property var phone
    required property var tablet
    required property var desktop
    readonly property string form: Breakpoints.layoutFor(width)
    readonly property Item item: loader.item

    readonly property var chosen: layout.form === "desktop" ? layout.desktop
                                : layout.form === "tablet" ? layout.tablet : layout.phone

    Loader {
        id: loader

        anchors.fill: parent
        readonly property bool isComponent: layout.chosen
                                            && typeof layout.chosen.createObject === "function"

        source: isComponent ? "" : layout.chosen
        sourceComponent: isComponent ? layout.chosen : null
    }

    ErrorPanel {
        anchors.fill: parent
        visible: loader.status === Loader.Error
    }
}
