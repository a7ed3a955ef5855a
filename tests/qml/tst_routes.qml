import QtQuick
import QtTest
import Quillbrook.App
import Quillbrook.ViewTests

// Every route comes in over its own duration and goes back in 250 ms; a page that fails to
// build shows the error panel in its place.
TestCase {
    id: test

    name: "Routes"
    when: windowShown
    width: 400
    height: 400

    Component {
        id: navigatorComponent

        AppNavigator {
            width: 400
            height: 400
            initialItem: RouteHost {
                page: Qt.resolvedUrl("pages/PlainPage.qml")
            }
        }
    }

    function test_durations_data() {
        return [
            { tag: "forward", route: AppPageRoutes.forward(), duration: 300 },
            { tag: "slideRight", route: AppPageRoutes.slideRight(), duration: 300 },
            { tag: "home", route: AppPageRoutes.home(), duration: 350 },
            { tag: "slideUp", route: AppPageRoutes.slideUp(), duration: 300 },
            { tag: "scaleReveal", route: AppPageRoutes.scaleReveal(), duration: 400 }
        ]
    }

    // The transitions that run are the ones with the route's durations; how long they take on
    // the clock is the animation driver's business, not the navigator's.
    function test_durations(data) {
        const navigator = createTemporaryObject(navigatorComponent, test)
        waitForRendering(navigator)
        compare(data.route.forwardDuration, data.duration)
        const host = navigator.pushRoute(data.route, Qt.resolvedUrl("pages/PlainPage.qml"))
        verify(navigator.busy)
        compare(navigator.pushEnter.animations[0].duration, data.duration)
        compare(navigator.pushExit.animations[0].duration, data.duration)
        verify(host.progress < 1, "the page comes in over the transition")
        tryCompare(navigator, "busy", false, Ceilings.ms(5000))
        compare(host.progress, 1)
        compare(host.opacity, 1)
        compare(host.pageItem.objectName, "plainPage")

        navigator.popRoute()
        verify(navigator.busy)
        compare(navigator.popExit.animations[0].duration, 250)
        tryCompare(navigator, "busy", false, Ceilings.ms(5000))
        compare(navigator.depth, 1)
    }

    function test_homeReplacesTheWholeStack() {
        const navigator = createTemporaryObject(navigatorComponent, test)
        navigator.pushRoute(AppPageRoutes.slideRight(), Qt.resolvedUrl("pages/PlainPage.qml"))
        tryCompare(navigator, "busy", false, Ceilings.ms(2000))
        compare(navigator.depth, 2)
        navigator.replaceAll(AppPageRoutes.home(), Qt.resolvedUrl("pages/PlainPage.qml"))
        tryCompare(navigator, "busy", false, Ceilings.ms(2000))
        compare(navigator.depth, 1)
        compare(navigator.currentItem.route.kind, AppPageRoutes.home().kind)
    }

    function test_pageThatFailsShowsTheErrorPanel() {
        const navigator = createTemporaryObject(navigatorComponent, test)
        ignoreWarning(new RegExp(".*BrokenPage.qml.*"))
        const host = navigator.pushRoute(AppPageRoutes.forward(),
                                         Qt.resolvedUrl("pages/BrokenPage.qml"))
        tryCompare(navigator, "busy", false, Ceilings.ms(2000))
        verify(host.failed)
        const panelText = findChild(host, "errorPanelText")
        verify(panelText !== null)
        compare(panelText.text, "Something went wrong")
        // The navigator keeps working.
        navigator.popRoute()
        tryCompare(navigator, "depth", 1, Ceilings.ms(2000))
    }

    function test_pagePropertiesReachThePage() {
        const navigator = createTemporaryObject(navigatorComponent, test)
        const host = navigator.pushRoute(AppPageRoutes.forward(),
                                         Qt.resolvedUrl("pages/PlainPage.qml"), { label: "given" })
        tryCompare(navigator, "busy", false, Ceilings.ms(2000))
        compare(host.pageItem.label, "given")
        compare(AppPageRoutes.slideUp().fullscreenDialog, true)
    }
}
