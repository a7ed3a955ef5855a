/*
 * Checks the state holders behind a side panel: which module is open, what share of the window the
 * panel takes, and the stored signature. One test reaches them through the app container to see
 * that they outlive a project change; the toggle and fraction tests build their own notifier, so
 * each starts from the default state. The label test needs no instance, as it calls static
 * functions with three languages.
 */
#include "core/l10n/app_localizations.h"
#include "presentation/providers/module_panel_notifier.h"
#include "presentation/providers/panel_fraction_notifier.h"
#include "presentation/providers/signature_notifier.h"
#include "support/app/app_workspace.h"

#include <QSignalSpy>
#include <QtTest>

class TestModulePanelCells : public QObject {
    Q_OBJECT

private slots:
    // Each cell is one object for the run, starting closed, at 0.3 and without a signature;
    // another active project leaves them as they are.
    void cellsLiveForTheRun() {
        AppWorkspace app;
        ModulePanelNotifier* modules = &app.container.activeModuleProvider();
        PanelFractionNotifier* fraction = &app.container.panelFractionProvider();
        SignatureNotifier* signature = &app.container.signatureProvider();
        QVERIFY(!(modules->state()));
        QCOMPARE(fraction->state(), 0.3);
        QVERIFY(!(signature->state()));

        modules->open(ModuleType::sal);
        fraction->set(0.45);
        signature->replace(QByteArray("png"));
        // The three values are changed from their defaults first, so a cell reset by the project
        // change would show up in the checks below.
        app.openProject(QStringLiteral("another"));
        // Addresses are compared as well as values: asking the container again must give the same
        // object, or pointers taken earlier would refer to a cell no longer in use.
        QCOMPARE(&app.container.activeModuleProvider(), modules);
        QCOMPARE(&app.container.panelFractionProvider(), fraction);
        QCOMPARE(&app.container.signatureProvider(), signature);
        QCOMPARE(modules->state(), std::optional(ModuleType::sal));
        QCOMPARE(fraction->state(), 0.45);
        QCOMPARE(signature->state(), std::optional(QByteArray("png")));
    }

    // The open module's own tab closes the panel; another tab switches without closing.
    void openTogglesTheModule() {
        ModulePanelNotifier modules;
        QSignalSpy spy(&modules, &ModulePanelNotifier::activeModuleChanged);
        // open() returns the state it leaves behind, so a switch gives the new module and a toggle
        // gives an empty optional.
        QCOMPARE(modules.open(ModuleType::libretto), std::optional(ModuleType::libretto));
        QCOMPARE(modules.open(ModuleType::variants), std::optional(ModuleType::variants));
        // Two opens, two signals: going from libretto straight to variants emits once, with no
        // closed state announced in between.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(modules.activeModuleName(), QStringLiteral("variants"));
        QVERIFY(!(modules.open(ModuleType::variants)));
        QCOMPARE(modules.activeModuleName(), QString());

        modules.open(QStringLiteral("priceAnalysis"));
        QCOMPARE(modules.state(), std::optional(ModuleType::priceAnalysis));
        modules.close();
        QVERIFY(!(modules.state()));
        QCOMPARE(modules.moduleNames(),
                 (QStringList{"libretto", "sal", "variants", "quadroEconomico", "priceRevision",
                              "priceAnalysis"}));
    }

    // Qt Test runs fractionIsClamped() once for each row here, matching the two slots by the _data
    // suffix.
    void fractionIsClamped_data() {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("stored");
        QTest::newRow("below") << 0.1 << 0.2;
        QTest::newRow("above") << 0.75 << 0.5;
        QTest::newRow("within") << 0.35 << 0.35;
        QTest::newRow("limits") << 0.2 << 0.2;
        // NaN has no order against the limits 0.2 and 0.5, so the expected result is the 0.3 a new
        // notifier starts with. Minus infinity does have an order and ends at the lower limit.
        QTest::newRow("not a number keeps the share") << qQNaN() << 0.3;
        QTest::newRow("minus infinity") << -qInf() << 0.2;
    }
    void fractionIsClamped() {
        QFETCH(double, asked);
        QFETCH(double, stored);
        PanelFractionNotifier fraction;
        QCOMPARE(fraction.set(asked), stored);
        QCOMPARE(fraction.fraction(), stored);
    }

    // A divider dragged to a point of the window leaves the panel the width to its right;
    // a window without width keeps the share held.
    void fractionFromPointer_data() {
        QTest::addColumn<double>("pointerX");
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<double>("stored");
        // The panel gets (1440 - 936) / 1440 = 504 / 1440 = 0.35.
        QTest::newRow("within") << 936.0 << 1440.0 << 0.35;
        QTest::newRow("far right") << 1440.0 << 1440.0 << 0.2;
        // (1440 + 50) / 1440 is about 1.03, cut to the upper limit 0.5.
        QTest::newRow("left of the window") << -50.0 << 1440.0 << 0.5;
        QTest::newRow("no width") << 100.0 << 0.0 << 0.3;
        // The formula alone would give (-900 - 100) / -900, about 1.11, and clamp to 0.5;
        // expecting 0.3 shows that the width is rejected before the division counts.
        QTest::newRow("negative width") << 100.0 << -900.0 << 0.3;
        QTest::newRow("width not a number") << 100.0 << qQNaN() << 0.3;
    }
    void fractionFromPointer() {
        QFETCH(double, pointerX);
        QFETCH(double, windowWidth);
        QFETCH(double, stored);
        PanelFractionNotifier fraction;
        QCOMPARE(fraction.setFromPointer(pointerX, windowWidth), stored);
        QCOMPARE(fraction.fraction(), stored);
    }

    // Only the variants tab follows the language; the full labels all do.
    void tabLabels() {
        const AppLocalizations english = AppLocalizations::of(QStringLiteral("en"));
        const AppLocalizations french = AppLocalizations::of(QStringLiteral("fr"));
        const AppLocalizations italian = AppLocalizations::of(QStringLiteral("it"));
        QStringList englishTabs;
        for (const ModuleType module : allModuleTypeValues) {
            // Labels are gathered in the order of allModuleTypeValues, so the list comparison
            // after the loop fixes that order as well as the texts.
            englishTabs.append(ModulePanelNotifier::tabLabel(module, english));
            if (module != ModuleType::variants) {
                QCOMPARE(ModulePanelNotifier::tabLabel(module, french),
                         ModulePanelNotifier::tabLabel(module, english));
                QCOMPARE(ModulePanelNotifier::tabLabel(module, italian),
                         ModulePanelNotifier::tabLabel(module, english));
            }
            QVERIFY(!ModulePanelNotifier::fullLabel(module, italian).startsWith(u'['));
        }
        QCOMPARE(englishTabs,
                 (QStringList{"Libretto", "SAL", "Variants", "Q.E.", "Revision", "A.P."}));
        QCOMPARE(ModulePanelNotifier::tabLabel(ModuleType::variants, french),
                 french.lookup(u"variantManagement"));
        // Without this difference, the French check above would also pass for a tab label that
        // ignored the language.
        QVERIFY(french.lookup(u"variantManagement") != english.lookup(u"variantManagement"));
        QCOMPARE(ModulePanelNotifier::fullLabel(ModuleType::quadroEconomico, english),
                 QStringLiteral("Financial Summary"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestModulePanelCells)
#include "tst_module_panel_cells.moc"
