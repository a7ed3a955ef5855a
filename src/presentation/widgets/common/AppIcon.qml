pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes

// The few icons the shared views draw, as filled outlines on a 24-unit grid.
Item {
    id: icon

    // "home", "chevronLeft", "chevronRight" or "errorOutline".
    property string name
    property color color: "black"
    property real size: 24

    readonly property var paths: ({
        home: "M10.2 19.2v-4.6h3.6v4.6c0 .6.5 1 1 1h2.6c.6 0 1-.4 1-1v-6.4h1.7c.5 0 .7-.6.3-.9"
              + "l-7.7-6.9a1 1 0 0 0-1.4 0l-7.7 6.9c-.4.3-.2.9.3.9h1.7v6.4c0 .6.4 1 1 1h2.6"
              + "c.5 0 1-.4 1-1z",
        chevronLeft: "M14.7 6.3a1 1 0 0 0-1.4 0L8.3 11.3a1 1 0 0 0 0 1.4l5 5a1 1 0 1 0 1.4-1.4"
                     + "L10.4 12l4.3-4.3a1 1 0 0 0 0-1.4z",
        chevronRight: "M9.3 6.3a1 1 0 0 0 0 1.4l4.3 4.3-4.3 4.3a1 1 0 1 0 1.4 1.4l5-5"
                      + "a1 1 0 0 0 0-1.4l-5-5a1 1 0 0 0-1.4 0z",
        errorOutline: "M11 15h2v2h-2zM11 7h2v6h-2zM12 2a10 10 0 1 0 0.001 0zM12 4"
                      + "a8 8 0 1 1-0.001 0z"
    })

    implicitWidth: size
    implicitHeight: size

    Shape {
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft
        antialiasing: true

        ShapePath {
            fillColor: icon.color
            fillRule: ShapePath.OddEvenFill
            strokeColor: "transparent"
            strokeWidth: 0

            PathSvg {
                path: icon.paths[icon.name] ?? ""
            }
        }
    }
}
