pragma Singleton
pragma ComponentBehavior: Bound

import QtQuick

// The pages the navigators open, each in one place: a screen's file and the properties it is
// always opened with. Moving a screen to another file means changing its entry here only.
//
//   home      the home screen: the gate's first page for a signed-in user or a guest, and
//             the page every go-home shows. Created with no properties, so a screen file
//             dropped in here needs none. Tests find it by its objectName "welcomeScreen",
//             and a guest's sign-in entry on it by "accountChip".
//   signIn    the sign-in screen (gate's first page when nobody is signed in; pushed by the
//             home screen's account chip and the drawer's sign-in button).
//   signUp    the sign-up screen, on the root navigator above the gate.
//   projectSetup  the set-up form of one project, opened with its `draftId`.
QtObject {
    readonly property url home: Qt.resolvedUrl("WelcomeScreen.qml")
    readonly property url signIn: Qt.resolvedUrl("LoginScreen.qml")
    readonly property url signUp: Qt.resolvedUrl("SignUpScreen.qml")

    readonly property var projectSetup: ({
            page: Qt.resolvedUrl("ProjectConfigScreen.qml"),
            properties: {}
        })

    // The screen of the open project (the takeoff sheet), opened with `isReadOnly`.
    readonly property var takeoff: ({
            page: Qt.resolvedUrl("MainOperativeScreen.qml"),
            properties: {}
        })
    // The sheet's documents, opened from its menu sliding up: the print preview and the
    // project summary.
    readonly property var preview: ({
            page: Qt.resolvedUrl("PreviewScreen.qml"),
            properties: {}
        })
    readonly property var summary: ({
            page: Qt.resolvedUrl("SummaryScreen.qml"),
            properties: {}
        })
    // The project lists: the dashboard and the history (pushed by the home screen) and the
    // recycle bin (pushed from the settings panel).
    readonly property var dashboard: ({
            page: Qt.resolvedUrl("ProjectDashboardScreen.qml"),
            properties: {}
        })
    readonly property var history: ({
            page: Qt.resolvedUrl("HistoryScreen.qml"),
            properties: {}
        })
    readonly property var recycleBin: ({
            page: Qt.resolvedUrl("RecycleBinScreen.qml"),
            properties: {}
        })

    // The contract-administration modules' screens by module name, with the properties the
    // module panel builds them with: all but the measurement book in their embedded form, with
    // no page bar of their own. `modulePage` shows one of them on a page of its own under an
    // application bar, opened with the module's `module` name and `titleKey`.
    readonly property var moduleScreens: ({
            libretto: {
                page: Qt.resolvedUrl("LibrettoScreen.qml"),
                properties: {}
            },
            sal: {
                page: Qt.resolvedUrl("SalScreen.qml"),
                properties: { embedded: true }
            },
            variants: {
                page: Qt.resolvedUrl("VariantScreen.qml"),
                properties: { embedded: true }
            },
            quadroEconomico: {
                page: Qt.resolvedUrl("QuadroEconomicoScreen.qml"),
                properties: { embedded: true }
            },
            priceRevision: {
                page: Qt.resolvedUrl("PriceRevisionScreen.qml"),
                properties: { embedded: true }
            },
            priceAnalysis: {
                page: Qt.resolvedUrl("PriceAnalysisScreen.qml"),
                properties: { embedded: true }
            }
        })
    readonly property var modulePage: ({
            page: Qt.resolvedUrl("ModulePage.qml"),
            properties: {}
        })
}
