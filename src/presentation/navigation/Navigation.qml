pragma Singleton
pragma ComponentBehavior: Bound

import QtQuick
import Quillbrook.App

// How screens move between pages. Every function takes `from`, any item inside the calling
// page, and works on the nearest navigator above it (the gate's navigator for every screen
// but the sign-up screen, which lies on the root navigator). Pages are file URLs, with the
// properties they are created with; none of the pushes is awaited.
//
//   Navigation.goHome(item)            one fresh home screen in place of the whole stack
//   Navigation.openSignIn(item)        the sign-in screen over the current page
//   Navigation.openSignUp(item)        the sign-up screen on the root navigator
//   Navigation.openDashboard(item)     / openHistory(item): from the home screen
//   Navigation.openProjectSetup(item, properties, route?)  the set-up form (scale reveal)
//   Navigation.openTakeoff(item, properties, route?)       the takeoff screen (slide right)
//   Navigation.openProject(item, target, route?, replacing?)  where a controller's
//                                      ProjectOpening leads (takeoff screen or set-up form),
//                                      over the page or, replacing, in its place; null for none
//   Navigation.openRecycleBin(item)    from the settings drawer
//   Navigation.openSummary(item)       / openPreview(item): the sheet's documents, full-screen
//                                      pages sliding up from its menu
//   Navigation.back(item)              closes the current page, when there is one below
//   Navigation.push(item, route, page, properties)        any other page
QtObject {
    id: navigation

    // The toolkit's plain page route, for the pages that have no transition of their own.
    readonly property var standardRoute: AppPageRoutes.forward()

    function navigatorOf(from) {
        for (let item = from; item; item = item.parent) {
            if (item.isAppNavigator === true) {
                return item
            }
        }
        return null
    }

    function rootNavigatorOf(from) {
        let found = null
        for (let item = from; item; item = item.parent) {
            if (item.isAppNavigator === true) {
                found = item
                if (item.isRootNavigator === true) {
                    break
                }
            }
        }
        return found
    }

    function push(from, route, page, properties) {
        const navigator = navigation.navigatorOf(from)
        return navigator ? navigator.pushRoute(route, page, properties) : null
    }

    function back(from) {
        const navigator = navigation.navigatorOf(from)
        return navigator ? navigator.popRoute() : null
    }

    // The navigator then holds exactly one page, a home screen that loads afresh.
    function goHome(from) {
        const navigator = navigation.navigatorOf(from)
        return navigator ? navigator.replaceAll(AppPageRoutes.home(), Routes.home) : null
    }

    function openSignIn(from) {
        return navigation.push(from, navigation.standardRoute, Routes.signIn)
    }

    function openSignUp(from) {
        const navigator = navigation.rootNavigatorOf(from)
        return navigator ? navigator.pushRoute(navigation.standardRoute, Routes.signUp) : null
    }

    // Leaves a sign-in screen as a guest: back to the page that pushed it, or, when it is the
    // first page, a home screen in its place.
    function leaveSignIn(from) {
        const navigator = navigation.navigatorOf(from)
        if (!navigator) {
            return null
        }
        if (navigator.depth > 1) {
            return navigator.popRoute()
        }
        return navigator.replaceAll(navigation.standardRoute, Routes.home)
    }

    function openEntry(from, entry, route, properties) {
        return navigation.push(from, route, entry.page,
                               Object.assign({}, entry.properties ?? {}, properties ?? {}))
    }

    function openDashboard(from) {
        return navigation.openEntry(from, Routes.dashboard, AppPageRoutes.scaleReveal())
    }

    function openHistory(from) {
        return navigation.openEntry(from, Routes.history, AppPageRoutes.scaleReveal())
    }

    function openProjectSetup(from, properties, route) {
        return navigation.openEntry(from, Routes.projectSetup,
                                    route ?? AppPageRoutes.scaleReveal(), properties)
    }

    function openTakeoff(from, properties, route) {
        return navigation.openEntry(from, Routes.takeoff, route ?? AppPageRoutes.slideRight(),
                                    properties)
    }

    // The set-up form is opened with its project, the takeoff screen (always the active
    // project's) with whether it is read-only. `route` defaults to each screen's own.
    function openProject(from, target, route, replacing) {
        const takeoff = target.destination === "takeoff"
        if (!takeoff && target.destination !== "setup") {
            return null
        }
        const properties = takeoff ? { isReadOnly: target.isReadOnly === true }
                                   : { draftId: target.draftId }
        if (replacing !== true) {
            return takeoff ? navigation.openTakeoff(from, properties, route)
                           : navigation.openProjectSetup(from, properties, route)
        }
        const entry = takeoff ? Routes.takeoff : Routes.projectSetup
        const navigator = navigation.navigatorOf(from)
        return navigator ? navigator.replaceTop(route, entry.page,
                                                Object.assign({}, entry.properties ?? {},
                                                              properties))
                         : null
    }

    function openRecycleBin(from) {
        return navigation.openEntry(from, Routes.recycleBin, AppPageRoutes.slideRight())
    }

    function openSummary(from) {
        return navigation.openEntry(from, Routes.summary, AppPageRoutes.slideUp())
    }

    function openPreview(from) {
        return navigation.openEntry(from, Routes.preview, AppPageRoutes.slideUp())
    }
}
