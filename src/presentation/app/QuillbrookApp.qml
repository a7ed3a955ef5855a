pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quillbrook.App
import QtQuick.Controls.Material

// The one window of the application. Its look follows the theme-mode setting, its locale the
// language setting; the content below is laid out at least 320 pixels wide and scrolls sideways
// on narrower windows.
ApplicationWindow {
    id: window

    readonly property alias gate: gate
    readonly property alias rootNavigator: rootNavigator
    readonly property alias content: content
    readonly property alias widthScroller: widthScroller

    width: 1200
    height: 800
    visible: true
    title: "Quillbrook Pro"
    locale: AppContainer.activeLocaleProvider
    color: AppTheme.current.scaffold

    Material.theme: AppTheme.dark ? Material.Dark : Material.Light
    Material.primary: AppTheme.current.primary
    Material.accent: AppTheme.current.primary
    Material.background: AppTheme.current.scaffold
    Material.foreground: AppTheme.current.strongText

    // For demonstrations and screenshots: opens the sign-in ("sign-in"), the sign-up
    // ("sign-up"), the dashboard ("dashboard"), the history ("history"), the recycle bin
    // ("recycle-bin") or the pending project's screen ("project") over the first page.
    function openForDemonstration(name) {
        const page = gate.navigator ? gate.navigator.currentItem : null
        if (name === "sign-in") {
            Navigation.openSignIn(page)
        } else if (name === "sign-up") {
            Navigation.openSignUp(page)
        } else if (name === "dashboard") {
            Navigation.openDashboard(page)
        } else if (name === "history") {
            Navigation.openHistory(page)
        } else if (name === "recycle-bin") {
            Navigation.openRecycleBin(page)
        } else if (name === "project") {
            resumeForDemonstration.start()
        }
    }

    Component.onCompleted: WindowRules.installTapToUnfocus(window)

    // The window's one tip, which every control's tip is, takes the theme's tip colours: the
    // style would draw it in the window's text colour on its own grey, dark on dark grey in the
    // light theme. What it says may come from the rows, so it is never read as markup.
    Binding {
        target: content.ToolTip.toolTip.background
        property: "color"
        value: AppTheme.current.tooltipBackground
    }
    Binding {
        target: content.ToolTip.toolTip.contentItem
        property: "color"
        value: AppTheme.current.tooltipText
    }
    Binding {
        target: content.ToolTip.toolTip.contentItem
        property: "textFormat"
        value: Text.PlainText
    }

    // The style's dark theme lays a light veil behind a modal popup, which lightens the
    // screen; such a backdrop takes the theme's scrim, which darkens it. A popup's own darker
    // backdrop stays as it is.
    function darkenScrims() {
        const overlay = widthScroller.Overlay.overlay
        for (let i = 0; i < overlay.children.length; ++i) {
            const backdrop = overlay.children[i]
            // A backdrop is a see-through rectangle of the overlay's own.
            if (backdrop.border !== undefined && backdrop.color !== undefined
                    && backdrop.color.a < 1 && backdrop.color.hslLightness > 0.5) {
                backdrop.color = AppTheme.scrim
            }
        }
    }

    Connections {
        target: widthScroller.Overlay.overlay

        function onChildrenChanged() {
            window.darkenScrims()
        }
    }

    Connections {
        target: AppTheme

        // Once the style has followed the theme too.
        function onDarkChanged() {
            Qt.callLater(window.darkenScrims)
        }
    }

    // The home page comes once the account is known; the pending project is resumed from it.
    Timer {
        id: resumeForDemonstration

        interval: 300
        repeat: true
        onTriggered: {
            const host = gate.navigator ? gate.navigator.currentItem : null
            const home = host ? host.pageItem : null
            if (home && home.objectName === "welcomeScreen") {
                stop()
                home.resume()
            }
        }
    }

    Flickable {
        id: widthScroller

        anchors.fill: parent
        contentWidth: WindowRules.contentWidth(width)
        contentHeight: height
        interactive: WindowRules.scrollsSideways(width)
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive

        ScrollBar.horizontal: ScrollBar {
            policy: widthScroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        }

        Item {
            id: content

            width: widthScroller.contentWidth
            height: widthScroller.height

            // The window's navigator: the gate below, the sign-up screen above it.
            AppNavigator {
                id: rootNavigator

                objectName: "rootNavigator"
                anchors.fill: parent
                isRootNavigator: true
                initialItem: AuthGate {
                    id: gate
                }
            }
        }
    }

    SnackBarHost {
        anchors.fill: parent
    }
}
