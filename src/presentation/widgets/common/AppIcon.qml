pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes

// The few icons the shared views draw, as filled outlines on a 24-unit grid.
Item {
    id: icon

    // One of the names in `paths` below.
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
                      + "a8 8 0 1 1-0.001 0z",
        arrowForward: "M4 11h12.2l-5.6-5.6L12 4l8 8-8 8-1.4-1.4 5.6-5.6H4z",
        arrowBack: "M20 11H7.8l5.6-5.6L12 4l-8 8 8 8 1.4-1.4L7.8 13H20z",
        // An eye: the outline, the iris as a ring and the pupil.
        visibility: "M12 5C7 5 3 8.5 1.5 12 3 15.5 7 19 12 19s9-3.5 10.5-7C21 8.5 17 5 12 5z"
                    + "M12 8a4 4 0 1 0 0.001 0zM12 10a2 2 0 1 0 0.001 0z",
        // The eye crossed out by a bar, which cuts through the filled parts.
        visibilityOff: "M12 5C7 5 3 8.5 1.5 12 3 15.5 7 19 12 19s9-3.5 10.5-7C21 8.5 17 5 12 5z"
                       + "M12 8a4 4 0 1 0 0.001 0zM12 10a2 2 0 1 0 0.001 0z"
                       + "M3.4 2.6 21.4 20.6 20 22 2 4z",
        personAdd: "M9 4a4 4 0 1 0 0.001 0zM1 20c0-3.3 4-5 8-5s8 1.7 8 5v1H1z"
                   + "M19 7h2v3h3v2h-3v3h-2v-3h-3v-2h3z",
        // A drafting compass: the hinge with its hole and the two legs.
        architecture: "M11 2h2v2.2a3 3 0 0 1 1.3 5l4.7 10.7-1.8.9-4.6-10.2a3 3 0 0 1-1.2 0"
                      + "L6.8 20.8 5 19.9l4.7-10.7A3 3 0 0 1 11 4.2zM12 6a1.2 1.2 0 1 0 0.001 0z",
        person: "M12 4a4 4 0 1 0 0.001 0zM4 20c0-3.3 4-5 8-5s8 1.7 8 5v1H4z"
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
