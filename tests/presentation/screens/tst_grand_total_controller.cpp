/*
 * Checks the amounts, labels, percentage entry and currency switching that a grand total
 * controller offers, without any window. Each test builds a workspace first and then a controller
 * over its container, so the controller is destroyed before the container it was given.
 * Percentages reach the controller in two ways: set directly on the container's notifiers, or
 * typed through confirmPercentages, which can refuse them. Results are read back from the
 * controller and from those same notifiers, so a refusal has to show in both. Tests that need an
 * amount seed a single row and settle the sheet before creating the controller.
 */
#include "domain/entities/figure_bounds.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/percent_notifier.h"
#include "presentation/screens/sheet/grand_total_controller.h"
#include "support/sheet_workspace.h"

#include <QSignalSpy>
#include <QtTest>

using namespace SheetTesting;

namespace {

/// A sheet whose rows sum to `total`.
void seedTotal(Workspace& w, double total) {
    ComputationRow row = RowSamples::bareRow(QStringLiteral("r1"), projectA, 1);
    // With a quantity of one, the row's amount is its unit price, so one row carries the whole
    // total, negative ones included.
    row.manualQuantity = 1.0;
    row.unitPrice = total;
    w.seedRows({row});
}

} // namespace

// The grand total bar's figures, the percentage dialog's reading and the currency chips.
class TestGrandTotalController : public QObject {
    Q_OBJECT

private slots:
    // The tax applies to the subtotal with the margin already added: 1000 × 1.10 = 1100, then ×
    // 1.20 = 1320. The chip instead adds the two rates, giving 30.0% and not the compounded 32%.
    // In the fractions row, 1000 × 1.125 × 1.0025 = 1127.8125, shown as 1.127,81. With both rates
    // at zero the chip falls back to words.
    void figures_data() {
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("tax");
        QTest::addColumn<bool>("details");
        QTest::addColumn<bool>("marginLine");
        QTest::addColumn<bool>("taxLine");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("total");
        QTest::newRow("margin and tax")
            << 10.0 << 20.0 << true << true << true << "30.0%" << u"1.320,00\u00A0 EUR"_qs;
        QTest::newRow("tax only") << 0.0 << 20.0 << true << false << true << "20.0%"
                                  << u"1.200,00\u00A0 EUR"_qs;
        QTest::newRow("fractions")
            << 12.5 << 0.25 << true << true << true << "12.75%" << u"1.127,81\u00A0 EUR"_qs;
        QTest::newRow("neither") << 0.0 << 0.0 << false << false << false << "Margin / Tax"
                                 << u"1.000,00\u00A0 EUR"_qs;
    }
    void figures() {
        QFETCH(double, margin);
        QFETCH(double, tax);
        Workspace w;
        seedTotal(w, 1000.0);
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        w.settledSheet();
        GrandTotalController bar(w.container);
        // The percentages change after the controller exists, so the figures below must follow the
        // notifiers and not values read at construction.
        w.container.marginPercentProvider().set(margin);
        w.container.tax2PercentProvider().set(tax);
        QTEST(bar.showDetails(), "details");
        QTEST(bar.showMargin(), "marginLine");
        QTEST(bar.showTax(), "taxLine");
        QTEST(bar.chipText(), "chip");
        QTEST(bar.grandTotalText(), "total");
        QCOMPARE(bar.accessibleText(), u"GRAND TOTAL: "_qs + bar.grandTotalText());
        // Exact comparison of doubles works here because both values come unchanged from the
        // literals in the data table. Only the first row matches; its tax line is 220, which is
        // 20% of 1100, not of 1000.
        if (margin == 10.0 && tax == 20.0) {
            QCOMPARE(bar.subtotalText(), u"1.000,00\u00A0 EUR"_qs);
            QCOMPARE(bar.marginLabel(), u"Margin / Tax (10.0%)"_qs);
            QCOMPARE(bar.marginText(), u"+ 100,00\u00A0 EUR"_qs);
            QCOMPARE(bar.taxLabel(), u"Tax 2 (20.0%)"_qs);
            QCOMPARE(bar.taxText(), u"+ 220,00\u00A0 EUR"_qs);
        }
    }

    // What the dialog takes: a comma or a point, clamped; a text that is no finite number is
    // refused and changes neither percentage.
    void typedPercentages_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The margin expected in the notifier afterwards. Refused rows expect 7, the value the
        // test sets beforehand; an empty text is accepted and means zero.
        QTest::addColumn<double>("margin");
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("point, blanks") << " 12.5 " << true << 12.5;
        QTest::newRow("above 100") << "150" << true << 100.0;
        QTest::newRow("below 0") << "-5" << true << 0.0;
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 7.0;
        QTest::newRow("Infinity") << "Infinity" << false << 7.0;
        // The exponent is beyond the range of a double, so this text has the form of a number but
        // no finite value.
        QTest::newRow("too large") << "1e999" << false << 7.0;
        QTest::newRow("words") << "ten" << false << 7.0;
    }
    void typedPercentages() {
        QFETCH(QString, typed);
        Workspace w;
        GrandTotalController bar(w.container);
        w.container.marginPercentProvider().set(7.0);
        w.container.tax2PercentProvider().set(3.0);
        QTEST(bar.confirmPercentages(typed, QStringLiteral("4")), "accepted");
        QTEST(w.container.marginPercentProvider().state(), "margin");
        // The tax text is always a valid 4, yet it must not be stored when the margin text is
        // refused: both percentages change or neither does. The expectation also ties
        // acceptsPercent to what confirmPercentages really takes.
        QCOMPARE(w.container.tax2PercentProvider().state(),
                 GrandTotalController::acceptsPercent(typed) ? 4.0 : 3.0);
    }

    // Percentages that would take the grand total past the largest amount the sheet admits are
    // refused with the sheet's "too large" wording, and the former ones stay; a refusal goes
    // once percentages are taken.
    void percentagesKeepTheTotalWithinBounds_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("margin");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<bool>("accepted");
        // 8e13 × 1.125 is the largest total exactly.
        QTest::newRow("margin just inside") << 8e13 << "12.5"
                                            << "" << true;
        QTest::newRow("margin just past") << 8e13 << "12.6"
                                          << "" << false;
        QTest::newRow("tax just inside") << 8e13 << ""
                                         << "12.5" << true;
        QTest::newRow("tax just past") << 8e13 << ""
                                       << "12.6" << false;
        // The two rates compound: 8e13 × 1.10 × 1.022 = 8.9936e13 stays under the 9e13 limit,
        // while 1.023 in the next row gives 9.0024e13 and passes it.
        QTest::newRow("both just inside") << 8e13 << "10"
                                          << "2.2" << true;
        QTest::newRow("both just past") << 8e13 << "10"
                                        << "2.3" << false;
        // The limit applies to the magnitude, so -9.008e13 is refused just as its positive
        // counterpart is.
        QTest::newRow("negative, just past") << -8e13 << "12.6"
                                             << "" << false;
        // Even after clamping to 100 the total doubles to 1e14, so a percentage in range can still
        // be refused for the amount it produces.
        QTest::newRow("above 100, clamped, past") << 5e13 << "150"
                                                  << "" << false;
    }
    void percentagesKeepTheTotalWithinBounds() {
        QFETCH(double, total);
        QFETCH(QString, margin);
        QFETCH(QString, tax);
        QFETCH(bool, accepted);
        Workspace w;
        seedTotal(w, total);
        w.container.languageNotifierProvider().setCode(QStringLiteral("en"));
        w.settledSheet();
        GrandTotalController bar(w.container);
        // These starting values differ from those in every accepted row, so a kept percentage
        // cannot be mistaken for a newly stored one.
        w.container.marginPercentProvider().set(1.0);
        w.container.tax2PercentProvider().set(2.0);
        QCOMPARE(bar.confirmPercentages(margin, tax), accepted);
        if (accepted) {
            QVERIFY(bar.percentRefusal().isEmpty());
            QCOMPARE(w.container.marginPercentProvider().state(), margin.toDouble());
            // An empty text converts to 0.0 here, which matches the zero that the controller
            // stores for it.
            QCOMPARE(w.container.tax2PercentProvider().state(), tax.toDouble());
            QVERIFY(std::fabs(bar.grandTotal()) <= FigureBounds::maxAmount);
            return;
        }
        QCOMPARE(bar.percentRefusal(), w.container.trProvider().lookup(u"rowFiguresTooLarge"));
        // The comparison above would also pass if both sides held the same wrong text; this pins
        // the start of the English wording.
        QVERIFY(bar.percentRefusal().startsWith(u"Refused"));
        QCOMPARE(w.container.marginPercentProvider().state(), 1.0);
        QCOMPARE(w.container.tax2PercentProvider().state(), 2.0);
        // Percentages that fit are taken, and the refusal goes.
        QVERIFY(bar.confirmPercentages(QStringLiteral("5"), QString()));
        QVERIFY(bar.percentRefusal().isEmpty());
        // A margin of 5 with no tax brings 8e13 to 8.4e13, within the limit, so the same
        // controller recovers from its refusal.
        QCOMPARE(w.container.marginPercentProvider().state(), 5.0);
    }

    void dialogStartsFromTheValuesAndClears() {
        Workspace w;
        GrandTotalController bar(w.container);
        w.container.marginPercentProvider().set(12.5);
        QCOMPARE(bar.marginInput(), u"12.5"_qs);
        // A zero percentage gives an empty field rather than "0", and confirmPercentages reads an
        // empty field back as zero.
        QCOMPARE(bar.taxInput(), QString());
        // The spy is attached after the margin is set, so it counts only signals from the
        // clearing. The check asks for at least one and leaves the exact number open.
        QSignalSpy changed(&bar, &GrandTotalController::changed);
        bar.clearPercentages();
        QVERIFY(!bar.showDetails());
        QVERIFY(changed.count() > 0);
    }

    // A chip switches the project's currency through the project; meanwhile no chip shows.
    void currencyChips() {
        Workspace w;
        seedTotal(w, 1000.0);
        w.settledSheet();
        GrandTotalController bar(w.container);
        QCOMPARE(GrandTotalController::currencyCodes(), (QStringList{"EUR", "FCFA", "USD"}));
        QCOMPARE(bar.currencyCode(), u"EUR"_qs);
        bar.switchCurrency(QStringLiteral("USD"));
        // The switch is still under way when the call returns, so the new code and total are read
        // only after the event loop has let it finish.
        QVERIFY(bar.switching());
        QTRY_VERIFY(!bar.switching());
        QCOMPARE(bar.currencyCode(), u"USD"_qs);
        QVERIFY(bar.grandTotalText().endsWith(u" USD"));
        AppWorkspace::settle(w.container.computationNotifierProvider());
    }
};

// A core application is enough: the tests need an event loop for the waiting, but no window or
// display.
QTEST_GUILESS_MAIN(TestGrandTotalController)
#include "tst_grand_total_controller.moc"
