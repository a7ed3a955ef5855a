pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// The few icons the shared views draw, as filled outlines on a 24-unit grid, `size` pixels
// square.
VectorIcon {
    id: icon

    // One of the names in `IconOutlines.paths`.
    property string name
    property real size: 24

    // The outline drawn; a view with icons of its own gives it directly.
    path: IconOutlines.paths[icon.name] ?? ""

    implicitWidth: size
    implicitHeight: size
}
