pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes

// The deep-blue diagonal of the sign-in, sign-up and home screens, from the top-left corner to
// the bottom-right one; the same in light and dark.
Shape {
    id: background

    ShapePath {
        strokeColor: "transparent"
        strokeWidth: 0
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: background.width
            y2: background.height

            GradientStop {
                position: 0
                color: "#0D47A1"
            }
            GradientStop {
                position: 0.5
                color: "#1565C0"
            }
            GradientStop {
                position: 1
                color: "#1976D2"
            }
        }

        startX: 0
        startY: 0

        PathLine {
            x: background.width
            y: 0
        }
        PathLine {
            x: background.width
            y: background.height
        }
        PathLine {
            x: 0
            y: background.height
        }
        PathLine {
            x: 0
            y: 0
        }
    }
}
