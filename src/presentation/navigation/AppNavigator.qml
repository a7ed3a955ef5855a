pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App
import QtQuick.Controls.Material

// A navigator whose pages come in by their AppPageRoute and go back by the same curves in
// 250 milliseconds. Screens reach it through Navigation (goHome, openSignIn, ...), which finds
// the navigator nearest to the calling page; replaceAll puts one page in place of the stack.
StackView {
    id: navigator

    readonly property bool isAppNavigator: true
    // The window's own navigator, above the gate; only the sign-up screen is pushed there.
    property bool isRootNavigator: false
    // The forward duration of the route being pushed, read by the transitions below.
    property int enterDuration: 300
    // Pages come as file URLs: on Qt 6.4 a component declared in a file with bound component
    // behaviour cannot be built from another file's context.
    readonly property url hostComponent: Qt.resolvedUrl("RouteHost.qml")

    // Puts the first page in place without a transition.
    function start(page, properties) {
        return navigator.push(navigator.hostComponent, {
            page: page,
            pageProperties: properties ?? {}
        }, StackView.Immediate)
    }

    function pushRoute(route, page, properties) {
        navigator.enterDuration = route.forwardDuration
        return navigator.push(navigator.hostComponent, {
            route: route,
            page: page,
            pageProperties: properties ?? {}
        })
    }

    function popRoute() {
        if (navigator.depth > 1) {
            return navigator.pop()
        }
        return null
    }

    // Shows the page as the only one on the stack, coming in with `route`.
    function replaceAll(route, page, properties) {
        navigator.enterDuration = route.forwardDuration
        return navigator.replace(null, navigator.hostComponent, {
            route: route,
            page: page,
            pageProperties: properties ?? {}
        })
    }

    // Shows the page in place of the current one, coming in with `route`.
    function replaceTop(route, page, properties) {
        navigator.enterDuration = route.forwardDuration
        return navigator.replace(navigator.currentItem, navigator.hostComponent, {
            route: route,
            page: page,
            pageProperties: properties ?? {}
        })
    }

    function popToFirst() {
        if (navigator.depth > 1) {
            navigator.pop(null, StackView.Immediate)
        }
    }

    pushEnter: Transition {
        NumberAnimation {
            property: "progress"
            from: 0
            to: 1
            duration: navigator.enterDuration
        }
    }
    // The page below stays still and in view until the new one is in place.
    pushExit: Transition {
        PauseAnimation {
            duration: navigator.enterDuration
        }
    }
    popEnter: Transition {}
    popExit: Transition {
        NumberAnimation {
            property: "progress"
            from: 1
            to: 0
            duration: AppPageRoutes.reverseDuration
        }
    }
    replaceEnter: Transition {
        NumberAnimation {
            property: "progress"
            from: 0
            to: 1
            duration: navigator.enterDuration
        }
    }
    replaceExit: Transition {
        PauseAnimation {
            duration: navigator.enterDuration
        }
    }
}
