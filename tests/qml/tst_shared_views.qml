import QtQuick
import QtQuick.Controls
import QtTest
import Quillbrook.App
import Quillbrook.ViewTests

// The shared views as a screen uses them: the transient message, the confirmation dialog,
// the breakpoints and the application bar.
Item {
    id: root

    width: 800
    height: 600

    TestCase {
        id: test

        name: "SharedViews"
        when: windowShown

        Component {
            id: hostComponent

            SnackBarHost {
                width: 800
                height: 600
            }
        }

        Component {
            id: layoutComponent

            ResponsiveLayout {
                height: 100
                phone: Qt.resolvedUrl("pages/PlainPage.qml")
                tablet: Qt.resolvedUrl("pages/PlainPage.qml")
                desktop: Qt.resolvedUrl("pages/PlainPage.qml")
            }
        }

        Component {
            id: barComponent

            AppBar {
                width: 400
                title: "Projects"
            }
        }

        Component {
            id: navigatorComponent

            AppNavigator {
                width: 400
                height: 300
                initialItem: RouteHost {
                    page: Qt.resolvedUrl("pages/PlainPage.qml")
                }
            }
        }

        Component {
            id: spyComponent

            SignalSpy {
            }
        }

        function snackBars(host) {
            let found = [];
            for (let i = 0; i < host.children.length; ++i) {
                if (host.children[i].objectName === "snackBar") {
                    found.push(host.children[i]);
                }
            }
            return found;
        }

        function cleanup() {
            while (SnackBarHelper.showing) {
                SnackBarHelper.dismiss();
            }
        }

        function test_secondMessageReplacesTheFirst() {
            const host = createTemporaryObject(hostComponent, root);
            SnackBarHelper.show(host, "first", {});
            SnackBarHelper.show(host, "second", {});
            compare(SnackBarHelper.message, "second");
            tryVerify(() => snackBars(host).length === 1, Ceilings.ms(2000));
            compare(snackBars(host)[0].message, "second");
            tryCompare(snackBars(host)[0], "opacity", 1, Ceilings.ms(5000));
        }

        function test_queuedMessageWaits() {
            const host = createTemporaryObject(hostComponent, root);
            SnackBarHelper.show(host, "on screen", {
                    "duration": 200
                });
            SnackBarHelper.enqueue(host, "waiting", {
                    "duration": 200
                });
            compare(SnackBarHelper.message, "on screen");
            compare(SnackBarHelper.queued, 1);
            tryCompare(SnackBarHelper, "message", "waiting", Ceilings.ms(2000));
            tryVerify(() => snackBars(host).length === 1 && snackBars(host)[0].message === "waiting", Ceilings.ms(2000));
            tryCompare(SnackBarHelper, "showing", false, Ceilings.ms(2000));
        }

        // An action is used from the bar; left alone, the bar goes after its time as any other.
        function test_actionMessageGoesWhenUsedOrAfterItsTime() {
            const host = createTemporaryObject(hostComponent, root);
            let undone = false;
            SnackBarHelper.show(host, "Project deleted", {
                    "actionLabel": "Undo",
                    "onAction": function () {
                        undone = true;
                    }
                });
            verify(SnackBarHelper.showing);
            const action = findChild(snackBars(host)[0], "snackBarAction");
            verify(action !== null && action.visible);
            tryCompare(snackBars(host)[0], "opacity", 1, Ceilings.ms(5000));
            mouseClick(action);
            verify(undone);
            verify(!SnackBarHelper.showing);
            tryVerify(() => snackBars(host).length === 0, Ceilings.ms(2000));

            SnackBarHelper.show(host, "PDF generated", {
                    "duration": 50,
                    "actionLabel": "Print / Save"
                });
            verify(SnackBarHelper.showing);
            tryCompare(SnackBarHelper, "showing", false, Ceilings.ms(5000));
            tryVerify(() => snackBars(host).length === 0, Ceilings.ms(2000));
        }

        function test_failureColour() {
            const host = createTemporaryObject(hostComponent, root);
            SnackBarHelper.show(host, "PDF export failed: disk full", {
                    "backgroundColor": AppTheme.failure
                });
            tryVerify(() => snackBars(host).length === 1, Ceilings.ms(2000));
            compare(snackBars(host)[0].color, AppTheme.failure);
        }

        function test_confirmAnswers_data() {
            return [{
                    "tag": "confirm",
                    "how": "confirm",
                    "answer": true
                }, {
                    "tag": "cancel",
                    "how": "cancel",
                    "answer": false
                }, {
                    "tag": "escape",
                    "how": "escape",
                    "answer": undefined
                }, {
                    "tag": "tap outside",
                    "how": "outside",
                    "answer": undefined
                }];
        }

        function test_confirmAnswers(data) {
            let answers = [];
            const dialog = ConfirmAction.show(root, Tr.deleteConfirm, Tr.delete, function (answer) {
                    answers.push(answer);
                });
            verify(dialog !== null);
            tryCompare(dialog, "opened", true, Ceilings.ms(5000));
            compare(dialog.title, Tr.delete);
            if (data.how === "confirm") {
                mouseClick(findChild(dialog.footer, "confirmConfirm"));
            } else if (data.how === "cancel") {
                mouseClick(findChild(dialog.footer, "confirmCancel"));
            } else if (data.how === "escape") {
                keyClick(Qt.Key_Escape);
            } else {
                mouseClick(root, 2, 2);
            }
            tryCompare(answers, "length", 1, Ceilings.ms(2000));
            compare(answers[0], data.answer);
            verify(answers[0] !== true || data.answer === true);
        }

        function test_confirmWithoutWindowShowsNothing() {
            compare(ConfirmAction.show(null, "message", "title", function () {}), null);
        }

        function test_breakpoints_data() {
            return [{
                    "tag": "599",
                    "width": 599,
                    "form": "phone"
                }, {
                    "tag": "600",
                    "width": 600,
                    "form": "tablet"
                }, {
                    "tag": "899",
                    "width": 899,
                    "form": "tablet"
                }, {
                    "tag": "900",
                    "width": 900,
                    "form": "desktop"
                }];
        }

        function test_breakpoints(data) {
            const layout = createTemporaryObject(layoutComponent, root, {
                    "width": data.width
                });
            compare(layout.form, data.form);
            verify(layout.item !== null);
            layout.width = data.width >= 900 ? 500 : 1000;
            compare(layout.form, data.width >= 900 ? "phone" : "desktop");
        }

        function test_formThatFailsShowsTheErrorPanel() {
            ignoreWarning(new RegExp(".*BrokenPage.qml.*"))
            const layout = createTemporaryObject(layoutComponent, root, {
                width: 300,
                phone: Qt.resolvedUrl("pages/BrokenPage.qml")
            })
            compare(layout.form, "phone")
            const text = findChild(layout, "errorPanelText")
            verify(text !== null && text.visible)
            layout.width = 700
            verify(!text.visible)
        }

        function test_appBarForwardArrow() {
            const bar = createTemporaryObject(barComponent, root);
            const forward = findChild(bar, "appBarForward");
            compare(forward.visible, false);
            const spy = createTemporaryObject(spyComponent, test, {
                    "target": bar,
                    "signalName": "forwardRequested"
                });
            bar.hasForward = true;
            bar.forwardEnabled = false;
            compare(forward.visible, true);
            // The bar's own ink, so the arrow shows on the light bar as on the dark one.
            compare(forward.contentItem.color, AppTheme.current.appBarForeground);
            compare(forward.contentItem.opacity, 0.24);
            mouseClick(forward);
            compare(spy.count, 0);
            bar.forwardEnabled = true;
            compare(forward.contentItem.opacity, 1);
            mouseClick(forward);
            compare(spy.count, 1);
        }

        function test_appBarHomeAndBack() {
            const navigator = createTemporaryObject(navigatorComponent, root);
            const host = navigator.pushRoute(AppPageRoutes.forward(), Qt.resolvedUrl("pages/PlainPage.qml"));
            tryCompare(navigator, "busy", false, Ceilings.ms(2000));
            const bar = barComponent.createObject(host.pageItem, {
                    "showBack": true
                });
            const home = createTemporaryObject(spyComponent, test, {
                    "target": bar,
                    "signalName": "homeRequested"
                });
            compare(findChild(bar, "appBarHome").visible, false);
            mouseClick(findChild(bar, "appBarHomeSmall"));
            compare(home.count, 1);
            compare(findChild(bar, "appBarHomeSmall").Accessible.name, "Navigate home");
            mouseClick(findChild(bar, "appBarBack"));
            tryCompare(navigator, "depth", 1, Ceilings.ms(2000));
        }
    }
}
