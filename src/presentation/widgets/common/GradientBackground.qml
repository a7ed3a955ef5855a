pragma ComponentBehavior: Bound

import QtQuick

// The deep-blue diagonal of the sign-in, sign-up and home screens, from the top-left corner to
// the bottom-right one; the same in light and dark.
//
// A rectangle's gradient runs along one of its sides only, so the diagonal is a square as wide
// as the diagonal, turned onto it and centred: its left and right sides then pass through the
// two corners, and the part outside the background is clipped.
Item {
    id: background

    readonly property real diagonal: Math.sqrt(width * width + height * height)

    clip: true

    Rectangle {
        x: (background.width - width) / 2
        y: (background.height - height) / 2
        width: background.diagonal
        height: background.diagonal
        rotation: Math.atan2(background.height, background.width) * 180 / Math.PI
        antialiasing: false

        gradient: Gradient {
            orientation: Gradient.Horizontal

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
    }
}
