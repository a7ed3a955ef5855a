pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes

// Rounds the corners of what lies under it by covering them in `color`, the colour around
// it: Qt Quick clips only to rectangles.
Shape {
    id: corners

    property real radius: 8
    property color color: "white"

    readonly property real r: Math.min(radius, width / 2, height / 2)

    antialiasing: true

    ShapePath {
        fillColor: corners.color
        fillRule: ShapePath.OddEvenFill
        strokeColor: "transparent"
        strokeWidth: 0

        PathSvg {
            // The whole box, less the rounded rectangle inside it.
            path: {
                const w = corners.width, h = corners.height, r = corners.r
                return "M0 0H" + w + "V" + h + "H0z"
                    + "M" + r + " 0H" + (w - r) + "A" + r + " " + r + " 0 0 1 " + w + " " + r
                    + "V" + (h - r) + "A" + r + " " + r + " 0 0 1 " + (w - r) + " " + h
                    + "H" + r + "A" + r + " " + r + " 0 0 1 0 " + (h - r)
                    + "V" + r + "A" + r + " " + r + " 0 0 1 " + r + " 0z"
            }
        }
    }
}
