import QtQuick
import QtTest
import Quillbrook.App

// The root window keeps usable at the narrowest phone width.
TestCase {
    name: "MainWindow"

    Component {
        id: mainWindow
        Main {}
    }

    function test_minimumWidthIsPhoneWidth() {
        const window = createTemporaryObject(mainWindow, null)
        verify(window !== null)
        compare(window.minimumWidth, 320)
        compare(window.title, "Quillbrook")
    }
}
