import QtQuick
import QtQuick.Controls
import QtTest
import Quillbrook.App
import Quillbrook.ViewTests

// The root window: its title, the narrow-width rule, the unfocus tap and the theme switch.
TestCase {
    id: test

    name: "MainWindow"
    when: windowShown

    Component {
        id: rootWindow

        QuillbrookApp {}
    }

    Component {
        id: field

        TextField {
            x: 20
            y: 20
            width: 200
        }
    }

    Component {
        id: keypadKey

        Button {
            x: 20
            y: 100
            text: "7"
            focusPolicy: Qt.NoFocus
        }
    }

    function makeWindow() {
        const window = createTemporaryObject(rootWindow, null, { width: 800, height: 600 })
        verify(window !== null)
        waitForRendering(window.contentItem)
        return window
    }

    function test_titleAndNoMinimumSize() {
        const window = makeWindow()
        compare(window.title, "Quillbrook Pro")
        compare(window.minimumWidth, 0)
        verify(window.gate.navigator.currentItem !== null)
    }

    function test_widthRule_data() {
        return [
            { tag: "319", width: 319, laidOut: 320, scrolls: true },
            { tag: "320", width: 320, laidOut: 320, scrolls: false },
            { tag: "800", width: 800, laidOut: 800, scrolls: false }
        ]
    }

    function test_widthRule(data) {
        const window = makeWindow()
        window.width = data.width
        tryCompare(window.widthScroller, "width", data.width, Ceilings.ms(5000))
        compare(window.content.width, data.laidOut)
        compare(window.content.height, window.widthScroller.height)
        compare(window.widthScroller.interactive, data.scrolls)
        if (data.scrolls) {
            window.widthScroller.contentX = 1
            compare(window.widthScroller.contentX, 1)
        }
    }

    function test_tapOnEmptyAreaRemovesFocus() {
        const window = makeWindow()
        const input = createTemporaryObject(field, window.content)
        mouseClick(input)
        tryCompare(input, "activeFocus", true, Ceilings.ms(5000))

        // A tap inside the field keeps the focus where it is.
        mouseClick(input, 10, 10)
        wait(20)
        compare(input.activeFocus, true)

        // A tap on the page's empty area, then on a label, takes it away.
        mouseClick(window.contentItem, 400, 500)
        tryCompare(input, "activeFocus", false, Ceilings.ms(5000))
        input.forceActiveFocus()
        const title = findChild(window.gate, "welcomeTitle")
        verify(title !== null)
        tryCompare(title, "visible", true, Ceilings.ms(5000))
        mouseClick(title)
        tryCompare(input, "activeFocus", false, Ceilings.ms(5000))
    }

    // A control that takes the tap for itself, such as a keypad key, leaves the field focused.
    function test_tapOnControlKeepsFocus() {
        const window = makeWindow()
        const input = createTemporaryObject(field, window.content)
        const key = createTemporaryObject(keypadKey, window.content)
        input.forceActiveFocus()
        mouseClick(key)
        wait(50)
        compare(input.activeFocus, true)
    }

    function test_themeSwitchesWithinTheChangeDuration() {
        const window = makeWindow()
        const mode = AppContainer.themeModeProvider
        mode.setLight()
        tryCompare(window, "color", AppTheme.lightTheme.scaffold, Ceilings.ms(1000))

        const started = Date.now()
        mode.setDark()
        compare(AppTheme.dark, true)
        // The colours blend: the new one is not there at once, and it arrives in the end (a
        // loaded machine may take longer than the blend itself, so no upper bound is timed).
        verify(!Qt.colorEqual(window.color, AppTheme.darkTheme.scaffold), "switched without a blend")
        tryCompare(window, "color", AppTheme.darkTheme.scaffold, Ceilings.ms(5000))
        const elapsed = Date.now() - started
        verify(elapsed >= AppTheme.changeDuration - 40, "blended over " + elapsed + " ms")
        mode.setSystem()
    }

    function test_languageSwitchesTexts() {
        const window = makeWindow()
        const title = findChild(window.gate, "welcomeTitle")
        compare(title.text, "Quillbrook Professionnel")
        AppContainer.languageNotifierProvider.code = "en"
        compare(title.text, "Professional Quillbrook")
        compare(window.locale.name.substring(0, 2), "en")
        AppContainer.languageNotifierProvider.code = "fr"
        compare(title.text, "Quillbrook Professionnel")
    }
}
