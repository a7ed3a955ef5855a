import QtQuick
import QtTest
import Quillbrook.App

// The outline icons as drawn on screen: filled in their colour, holes left open, scaled evenly
// from the top-left corner, repainted when their colour or outline changes.
Item {
    id: root

    width: 300
    height: 200

    Row {
        spacing: 10

        AppIcon {
            id: plus

            name: "add"
            size: 48
            color: "red"
        }

        VectorIcon {
            id: ring

            width: 48
            height: 48
            color: "black"
            path: "M3 12a9 9 0 1 1 18 0a9 9 0 1 1 -18 0zM6 12a6 6 0 1 1 12 0a6 6 0 1 1 -12 0z"
        }

        VectorIcon {
            id: wide

            width: 96
            height: 48
            color: "black"
            path: "M0 0h24v24H0z"
        }
    }

    TestCase {
        name: "Icons"
        when: windowShown

        // Drawn over the window's white: a pixel is inked when it is clearly darker.
        function filled(image, x, y) {
            return image.red(x, y) + image.green(x, y) + image.blue(x, y) < 600
        }

        function test_plusFilledInItsColour() {
            const image = grabImage(plus)
            compare(image.width, 48)
            verify(filled(image, 24, 24))
            compare(image.red(24, 24), 255)
            compare(image.green(24, 24), 0)
            verify(!filled(image, 4, 4))
            verify(!filled(image, 44, 44))
        }

        function test_ringLeavesItsMiddleOpen() {
            const image = grabImage(ring)
            verify(filled(image, 24, 9))
            verify(!filled(image, 24, 24))
            verify(!filled(image, 2, 2))
        }

        function test_scaledEvenlyFromTheTopLeft() {
            const image = grabImage(wide)
            verify(filled(image, 24, 24))
            verify(filled(image, 46, 46))
            verify(!filled(image, 72, 24))
        }

        function test_repaintedOnChange() {
            plus.color = "blue"
            waitForRendering(plus)
            let image = grabImage(plus)
            compare(image.blue(24, 24), 255)
            compare(image.red(24, 24), 0)

            plus.name = "play"
            waitForRendering(plus)
            image = grabImage(plus)
            // The plus's left arm is gone; the triangle fills the middle.
            verify(filled(image, 24, 24))
            verify(!filled(image, 12, 24))
            plus.name = "add"
            plus.color = "red"
        }
    }
}
