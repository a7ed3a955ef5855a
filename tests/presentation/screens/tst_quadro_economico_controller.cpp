/*
 * Checks the figures, labels and settings that QuadroEconomicoController gives, from the contract
 * amount through total (A) and the dispositions to the grand total, together with what is executed
 * and paid. Each test builds a Fixture, whose workspace holds a database and a provider container,
 * and then a controller on that same container. Bill rows are seeded as rows of the sheet, while
 * certificates and variants are written straight to the database. Those arrive in the controller
 * only after a load, so the tests that use them wait with a QTRY macro before comparing the rest.
 * The default bill of 100,000 keeps the percentages easy to follow.
 */
#include "data/repositories/sal_repository_impl.h"
#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/contract/qe_config_notifier.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/screens/quadro_economico/quadro_economico_controller.h"
#include "support/sheet_workspace.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SheetTesting;

namespace {

/// A bill row of project A worth `amount`.
ComputationRow billRow(const QString& id, double amount, int order = 1) {
    ComputationRow row = RowSamples::bareRow(id, projectA, order);
    // One unit priced at `amount`, so the row's total is the amount itself and a test can state
    // its whole bill as one number.
    row.manualQuantity = 1.0;
    row.unitPrice = amount;
    return row;
}

// Writes a certificate straight to the database, past the notifiers, so callers wait for the paid
// amount instead of reading it at once. The insert has ended when the function returns.
void storeSal(Workspace& w, const QString& projectId, int number, double netPayable) {
    SalRepositoryImpl store(w.db);
    Sal sal;
    sal.projectId = projectId;
    sal.salNumber = number;
    // One instant serves for all three dates, since the tests here look only at the amounts paid.
    sal.periodStart = sal.periodEnd = sal.closedAt = QDateTime::currentDateTime();
    sal.netPayable = netPayable;
    syncAwait(store.insert(sal));
}

/// A variant line of the project whose approved quantity moves the balance by `delta`.
void storeVariant(Workspace& w, const QString& projectId, const QString& id, double delta) {
    VariantRepositoryImpl store(w.db);
    VariantRecord record;
    record.id = id;
    record.projectId = projectId;
    record.description = id;
    record.baselineQuantity = 10.0;
    // The balance is the change in quantity times the unit price of 100. For a delta of -2500 the
    // approved quantity is 10 - 25 = -15, and (-15 - 10) * 100 gives -2500 again; for 1200 it is
    // 22, and (22 - 10) * 100 gives 1200.
    record.approvedQuantity = 10.0 + delta / 100.0;
    record.unitPrice = 100.0;
    syncAwait(store.insert(record));
}

// A workspace whose sheet is loaded and whose texts are English, because the tests compare labels
// and errors word for word. The controller is left to each test, so that certificates and variants
// can be stored before it is built.
struct Fixture {
    explicit Fixture(double billTotal = 100000.0) {
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        // A total of 0 seeds nothing, which is how emptyProject gets a sheet without rows.
        if (billTotal > 0.0) {
            w.seedRows({billRow(u"r1"_qs, billTotal)});
        }
        // Lets the sheet finish loading, so a controller built next finds the contract amount
        // already in place.
        w.settledSheet();
    }
    // The notifier of the shared container, so a value set here reaches the framework without
    // passing through its settings dialog.
    QeConfigNotifier& settings() { return w.container.qeConfigProvider(); }

    Workspace w;
};

} // namespace

// The framework's part A as the embedded form shows it, parts B and the execution status of
// the page form, the settings dialog's reading, and the project's own certificates.
class TestQuadroEconomicoController : public QObject {
    Q_OBJECT

private slots:
    void partA_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("safety");
        QTest::addColumn<bool>("discountLine");
        QTest::addColumn<QString>("discountLabel");
        QTest::addColumn<QString>("discountText");
        QTest::addColumn<QString>("afterDiscount");
        QTest::addColumn<bool>("safetyLine");
        QTest::addColumn<QString>("totalWorks");
        // The expected amounts hold a no-break space followed by a plain one before the currency
        // code; a text with only one of them would not match. With no discount the label and the
        // amount still have a text, and only the flag tells the view to leave the line out.
        QTest::newRow("defaults") << 0.0 << 0.0 << false << "Discount (0.0%)"
                                  << u"0,00\u00A0 EUR"_qs << u"100.000,00\u00A0 EUR"_qs << false
                                  << u"100.000,00\u00A0 EUR"_qs;
        QTest::newRow("discount 10")
            << 10.0 << 0.0 << true << "Discount (10.0%)" << u"10.000,00\u00A0 EUR"_qs
            << u"90.000,00\u00A0 EUR"_qs << false << u"90.000,00\u00A0 EUR"_qs;
        // Safety costs are added after the discount and are not reduced by it: 100,000 less 12.5%
        // is 87,500, and 1,500 more makes 89,000.
        QTest::newRow("discount 12.5 and safety")
            << 12.5 << 1500.0 << true << "Discount (12.5%)" << u"12.500,00\u00A0 EUR"_qs
            << u"87.500,00\u00A0 EUR"_qs << true << u"89.000,00\u00A0 EUR"_qs;
    }
    void partA() {
        QFETCH(double, discount);
        QFETCH(double, safety);
        Fixture f;
        // Built before the settings change, so the test also shows that the controller follows
        // them while it is alive.
        QuadroEconomicoController framework(f.w.container);
        f.settings().setDiscount(discount);
        f.settings().setSafetyCosts(safety);
        // The contract amount stays the undiscounted bill; the discount appears only in the lines
        // after it.
        QCOMPARE(framework.contractAmountText(), u"100.000,00\u00A0 EUR"_qs);
        QTEST(framework.showDiscount(), "discountLine");
        QTEST(framework.discountLabel(), "discountLabel");
        QTEST(framework.discountText(), "discountText");
        QTEST(framework.afterDiscountText(), "afterDiscount");
        QTEST(framework.showSafety(), "safetyLine");
        QTEST(framework.totalWorksText(), "totalWorks");
        QCOMPARE(framework.totalWorksLabel(), u"Total Works (A)"_qs);
        QVERIFY(!framework.showVariants());
    }

    // A negative balance shows without a sign, in red, and lowers A; a positive one raises it.
    void variantBalance_data() {
        QTest::addColumn<double>("delta");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("totalWorks");
        QTest::newRow("lowered") << -2500.0 << true << u"2.500,00\u00A0 EUR"_qs
                                 << u"97.500,00\u00A0 EUR"_qs;
        QTest::newRow("raised") << 1200.0 << false << u"1.200,00\u00A0 EUR"_qs
                                << u"101.200,00\u00A0 EUR"_qs;
    }
    void variantBalance() {
        QFETCH(double, delta);
        Fixture f;
        storeVariant(f.w, projectA, u"v1"_qs, delta);
        QuadroEconomicoController framework(f.w.container);
        // The variant was written past the notifier, so the balance is not there until the
        // controller's load ends. The figures below are compared only once it has.
        QTRY_VERIFY(framework.showVariants());
        QTEST(framework.variantsNegative(), "negative");
        QTEST(framework.variantText(), "shown");
        QTEST(framework.totalWorksText(), "totalWorks");
    }

    // A bill that shrank below its baseline gives negative totals: (A), (B) and the grand total
    // show their sign, every other line its amount without one; a total below zero by less
    // than a cent reads as zero.
    void totalsKeepTheirSign_data() {
        QTest::addColumn<double>("contract");
        QTest::addColumn<double>("delta");
        QTest::addColumn<QStringList>("shown");
        // Here A is 1,000 - 3,000 = -2,000. Fees are 10% of A, -200; VAT is 10% of A plus fees,
        // -220; contingency is 5% of A, -100. Together they make B = -520, and A + B = -2,520. The
        // order is that of the list built in the test: variants, A, fees, VAT, contingency, B,
        // grand total.
        QTest::newRow("shrunk below zero")
            << 1000.0 << -3000.0 << QStringList{u"3.000,00\u00A0 EUR"_qs, u"-2.000,00\u00A0 EUR"_qs,
                                                u"200,00\u00A0 EUR"_qs,   u"220,00\u00A0 EUR"_qs,
                                                u"100,00\u00A0 EUR"_qs,   u"-520,00\u00A0 EUR"_qs,
                                                u"-2.520,00\u00A0 EUR"_qs};
        // The approved quantity becomes 9.7, which binary fractions cannot hold exactly, so (9.7 -
        // 10) * 100 falls slightly below -30 and A ends a tiny amount under zero. Without rounding
        // before the sign is chosen, the totals would read "-0,00".
        QTest::newRow("below zero by a rounding")
            << 30.0 << -30.0
            << QStringList{u"30,00\u00A0 EUR"_qs, u"0,00\u00A0 EUR"_qs, u"0,00\u00A0 EUR"_qs,
                           u"0,00\u00A0 EUR"_qs,  u"0,00\u00A0 EUR"_qs, u"0,00\u00A0 EUR"_qs,
                           u"0,00\u00A0 EUR"_qs};
    }
    void totalsKeepTheirSign() {
        QFETCH(double, contract);
        QFETCH(double, delta);
        Fixture f(contract);
        storeVariant(f.w, projectA, u"v1"_qs, delta);
        QuadroEconomicoController framework(f.w.container);
        QTRY_VERIFY(framework.showVariants());
        // Makes sure the case is a real one: if A came out as exactly 0, the rounding row would
        // pass without testing anything.
        QVERIFY(framework.state().totalWorksA() < 0.0);
        QTEST((QStringList{framework.variantText(), framework.totalWorksText(),
                           framework.technicalFeesText(), framework.vatText(),
                           framework.contingencyText(), framework.totalDispositionText(),
                           framework.grandTotalText()}),
              "shown");
    }

    // With no rows, certificates or variants everything is 0 and no optional line shows.
    void emptyProject() {
        Fixture f(0.0);
        QuadroEconomicoController framework(f.w.container);
        QCOMPARE(framework.contractAmountText(), u"0,00\u00A0 EUR"_qs);
        QCOMPARE(framework.totalWorksText(), u"0,00\u00A0 EUR"_qs);
        QVERIFY(!framework.showDiscount() && !framework.showSafety() && !framework.showVariants());
        // The executed share has a contract amount of 0 to divide by here, and must still come out
        // as 0.
        QCOMPARE(framework.executedFill(), 0.0);
        QCOMPARE(framework.executedPercentText(), u"0.0% Executed"_qs);
    }

    // The contract is 100,000, the work measured 120,000 and the amount paid 40,000. Part B is
    // 10,000 of fees, 11,000 of VAT on 110,000 and 5,000 of contingency, 26,000 in all.
    void partBAndExecution() {
        Fixture f;
        ComputationRow measured = billRow(u"m1"_qs, 120000.0, 2);
        // This flag makes the row count as executed work and keeps it out of the contract amount,
        // which stays at 100,000.
        measured.isAccounting = true;
        f.w.seedRows({measured});
        // The fixture has already loaded the sheet, so it is read again to take in the measured
        // row.
        syncAwait(f.w.container.computationNotifierProvider().loadRows());
        storeSal(f.w, projectA, 1, 40000.0);
        QuadroEconomicoController framework(f.w.container);
        QTRY_COMPARE(framework.paidText(), u"40.000,00\u00A0 EUR"_qs);
        QCOMPARE(framework.technicalFeesLabel(), u"Technical Fees (10.0%)"_qs);
        QCOMPARE(framework.technicalFeesText(), u"10.000,00\u00A0 EUR"_qs);
        QCOMPARE(framework.vatText(), u"11.000,00\u00A0 EUR"_qs);
        QCOMPARE(framework.contingencyLabel(), u"Contingency (5.0%)"_qs);
        QCOMPARE(framework.contingencyText(), u"5.000,00\u00A0 EUR"_qs);
        QCOMPARE(framework.totalDispositionText(), u"26.000,00\u00A0 EUR"_qs);
        QCOMPARE(framework.grandTotalText(), u"126.000,00\u00A0 EUR"_qs);
        QCOMPARE(framework.executedText(), u"120.000,00\u00A0 EUR"_qs);
        // What remains is the executed work not yet paid, 120,000 - 40,000, and not the part of
        // the contract still to be built.
        QCOMPARE(framework.remainingText(), u"80.000,00\u00A0 EUR"_qs);
        // The bar stops at full while the text below keeps the true 120%; the overrun flag is what
        // tells the two cases apart.
        QCOMPARE(framework.executedFill(), 1.0);
        QVERIFY(framework.overrun());
        QCOMPARE(framework.executedPercentText(), u"120.0% Executed"_qs);
    }

    // What the dialog reads: either decimal separator, blanks ignored, empty fields as their
    // defaults; a text that is no number, a percentage outside 0..100 and safety costs below 0
    // are refused, and nothing is taken.
    void settingsReadings_data() {
        // Both the typed texts and the expected settings are in the order safety costs, discount,
        // technical fees, VAT, contingency.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QList<double>>("settings");
        QTest::addColumn<QString>("error");
        QTest::newRow("all emptied")
            << QStringList{"", "", "", "", ""} << true << QList<double>{0, 0, 10, 10, 5} << "";
        // When both separators occur, the point groups and the comma is the decimal: "1.500,50" is
        // 1500.5. A point alone is a decimal, as in " 12.5 ".
        QTest::newRow("comma and blanks") << QStringList{"1.500,50", "7,5", " 12.5 ", "22", "0"}
                                          << true << QList<double>{1500.5, 7.5, 12.5, 22, 0} << "";
        QTest::newRow("not a number") << QStringList{"", "abc", "", "", ""} << false
                                      << QList<double>{0, 0, 10, 10, 5} << "Discount: not a number";
        QTest::newRow("over 100") << QStringList{"", "", "", "150", ""} << false
                                  << QList<double>{0, 0, 10, 10, 5}
                                  << "VAT: enter a percentage from 0 to 100";
        QTest::newRow("negative safety")
            << QStringList{"-1", "", "", "", ""} << false << QList<double>{0, 0, 10, 10, 5}
            << "Safety Costs: enter an amount of 0 or more";
    }
    void settingsReadings() {
        QFETCH(QStringList, typed);
        QFETCH(bool, taken);
        QFETCH(QList<double>, settings);
        Fixture f;
        QuadroEconomicoController framework(f.w.container);
        QCOMPARE(framework.applySettings(typed[0], typed[1], typed[2], typed[3], typed[4]), taken);
        QTEST(framework.settingsError(), "error");
        // Read from the notifier and not from the controller, so a refused entry is seen to leave
        // the shared settings at their defaults.
        const QuadroEconomicoState& s = f.settings().state();
        QCOMPARE((QList<double>{s.safetyCosts, s.discountPercent, s.technicalFeesPercent,
                                s.vatPercent, s.contingencyPercent}),
                 settings);
    }

    // The dialog's first texts: safety and discount empty for 0, the percentages always.
    void settingsInputs() {
        Fixture f;
        QuadroEconomicoController framework(f.w.container);
        QCOMPARE((QStringList{framework.safetyInput(), framework.discountInput(),
                              framework.technicalFeesInput(), framework.vatInput(),
                              framework.contingencyInput()}),
                 (QStringList{"", "", "10.0", "10.0", "5.0"}));
        // A technical fee of 0 must show as "0.0", since an empty field would be read as the
        // default of 10. Safety and discount can stay empty for 0 because 0 is their default.
        QVERIFY(framework.applySettings(u"250"_qs, u"12.5"_qs, u"0"_qs, u""_qs, u""_qs));
        QCOMPARE((QStringList{framework.safetyInput(), framework.discountInput(),
                              framework.technicalFeesInput()}),
                 (QStringList{"250.0", "12.5", "0.0"}));
    }

    // Opened on project B right after project A, the framework shows B's certificates and
    // variants, and it
    // follows another opening while it is shown; the settings stay those of the run.
    void paidAmountOfTheActiveProject() {
        Fixture f;
        storeSal(f.w, projectA, 1, 1000.0);
        storeSal(f.w, projectB, 1, 300.0);
        storeSal(f.w, projectB, 2, 200.0);
        storeVariant(f.w, projectA, u"a1"_qs, -2500.0);
        storeVariant(f.w, projectB, u"b1"_qs, 700.0);
        f.settings().setDiscount(5.0);
        // Project A's certificates and variants are loaded first, so that the notifiers hold the
        // wrong project's data when B is opened. A controller that took what it found would show
        // 1,000 instead of 300 + 200 = 500.
        syncAwait(f.w.container.salNotifierProvider().loadSals(projectA));
        syncAwait(f.w.container.variantNotifierProvider().loadVariants(projectA));
        f.w.openProject(projectB);
        QuadroEconomicoController framework(f.w.container);
        QTRY_COMPARE(framework.paidText(), u"500,00\u00A0 EUR"_qs);
        // Certificates and variants come from separate notifiers, so the arrival of one says
        // nothing about the other and each gets its own wait.
        QTRY_COMPARE(framework.state().variantBalance, 700.0);
        f.w.openProject(projectA);
        QTRY_COMPARE(framework.paidText(), u"1.000,00\u00A0 EUR"_qs);
        QTRY_COMPARE(framework.state().variantBalance, -2500.0);
        QCOMPARE(framework.state().discountPercent, 5.0);
    }

    void followsCurrencyAndLanguage() {
        Fixture f;
        QuadroEconomicoController framework(f.w.container);
        // Set up after the controller is built, so only signals sent from here on are counted.
        QSignalSpy changed(&framework, &QuadroEconomicoController::changed);
        f.w.container.languageNotifierProvider().setCode(QStringLiteral("it"));
        QCOMPARE(framework.totalWorksLabel(), f.w.container.trProvider().totalWorks() + u" (A)"_qs);
        QVERIFY(changed.count() > 0);
    }
};

// Runs the private slots as tests, feeding each from the slot of the same name ending in _data
// where there is one. The class is declared in a source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestQuadroEconomicoController)
#include "tst_quadro_economico_controller.moc"
