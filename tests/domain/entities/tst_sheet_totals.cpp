#include "domain/entities/figure_bounds.h"
#include "domain/entities/sheet_totals.h"

#include <QtTest>

#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// A row of the given quantity (a manual one) and price, with a labour share.
ComputationRow row(const QString& id, double quantity, double price, double labour = 0) {
    ComputationRow r;
    r.id = id;
    r.manualQuantity = quantity;
    r.unitPrice = price;
    r.laborPercent = labour;
    return r;
}

using Rows = QList<ComputationRow>;

bool admits(const Rows& sheet, const Rows& entering, const QString& leavingId = {},
            GrandTotalParts::Percentages percentages = {}) {
    return SheetTotals::admits(
        sheet.size(), [&sheet](qsizetype i) -> const ComputationRow& { return sheet[i]; }, entering,
        leavingId, percentages);
}

} // namespace

Q_DECLARE_METATYPE(Rows)

class TestSheetTotals : public QObject {
    Q_OBJECT

private slots:
    void admitsRowsOnlyWhileEveryTotalStaysWithinItsBound_data() {
        QTest::addColumn<Rows>("sheet");
        QTest::addColumn<Rows>("entering");
        QTest::addColumn<QString>("leavingId");
        QTest::addColumn<bool>("admitted");

        const double amount = FigureBounds::maxAmount;
        const double measure = FigureBounds::maxMeasure;
        // The largest amount: a billion units at 90,000.
        const Rows big{row("a", measure, amount / measure)};
        QTest::newRow("ordinary row") << big << Rows{row("b", 0, 0)} << "" << true;
        QTest::newRow("largest amount on an empty sheet") << Rows{} << big << "" << true;
        QTest::newRow("largest negative amount")
            << Rows{} << Rows{row("b", measure, -amount / measure)} << "" << true;
        QTest::newRow("a cent past the largest amount")
            << Rows{} << Rows{row("b", 1, amount + 0.01)} << "" << false;
        QTest::newRow("largest price") << Rows{} << Rows{row("b", 1, amount)} << "" << true;
        QTest::newRow("largest quantity") << Rows{} << Rows{row("b", measure, 1)} << "" << true;
        QTest::newRow("a quantity past its bound")
            << Rows{} << Rows{row("b", measure * 1.01, 0)} << "" << false;
        QTest::newRow("a price past its bound, at no quantity")
            << Rows{} << Rows{row("b", 0, amount * 2)} << "" << false;
        QTest::newRow("a dimension past its bound, under a manual quantity") << Rows{} << Rows{[] {
            ComputationRow r = row("b", 1, 1);
            r.length = FigureBounds::maxMeasure * 2;
            return r;
        }()} << "" << false;
        QTest::newRow("a multiplier past its bound") << Rows{} << Rows{[] {
            ComputationRow r = row("b", 1, 1);
            r.multiplier = -FigureBounds::maxMeasure * 2;
            return r;
        }()} << "" << false;
        // Dimensions each within their bound, their product past it.
        QTest::newRow("a quantity the dimensions take past its bound") << Rows{} << Rows{[] {
            ComputationRow r = row("b", 0, 1);
            r.manualQuantity.reset();
            r.length = 1e5;
            r.width = 1e5;
            return r;
        }()} << "" << false;
        // Each within the bound, together past it.
        QTest::newRow("a second largest amount") << big << Rows{row("b", 1, 1)} << "" << false;
        QTest::newRow("two halves at once")
            << Rows{} << Rows{row("b", 1, amount / 2), row("c", 1, amount / 2)} << "" << true;
        QTest::newRow("two halves and a unit")
            << Rows{row("a", 1, 1)} << Rows{row("b", 1, amount / 2), row("c", 1, amount / 2)} << ""
            << false;
        // Opposite signs cancel in the grand total, not in a section holding only one of them.
        QTest::newRow("opposite signs") << big << Rows{row("b", 1, -1)} << "" << false;
        QTest::newRow("a price that is not finite")
            << Rows{} << Rows{row("b", 1, inf)} << "" << false;
        // The share is taken as quantity x price x percentage / 100.
        QTest::newRow("labour share past the bound")
            << Rows{} << Rows{row("b", 1, amount, 150)} << "" << false;
        QTest::newRow("a dimension that is not finite, under a manual quantity")
            << Rows{} << Rows{[] {
                   ComputationRow r = row("b", 1, 1);
                   r.length = inf;
                   return r;
               }()}
            << "" << false;
        // An edit takes the place of the row it changes.
        QTest::newRow("edit of the big row") << big << Rows{row("a", 1, amount)} << "a" << true;
        QTest::newRow("edit of another row")
            << Rows{row("a", 1, amount), row("b", 1, 1)} << Rows{row("b", 1, 2)} << "b" << false;
        // An older file's sheet whose totals are already past the bound takes what makes them
        // no larger: an edit down, a row of no amount; not a row of some amount.
        const Rows older{row("a", 1, 6e13), row("b", 1, 6e13)};
        QTest::newRow("row of no amount on a sheet past the bound")
            << older << Rows{row("c", 2, 0)} << "" << true;
        QTest::newRow("edit down on a sheet past the bound")
            << older << Rows{row("b", 1, 10)} << "b" << true;
        QTest::newRow("row of some amount on a sheet past the bound")
            << older << Rows{row("c", 2, 3)} << "" << false;
        QTest::newRow("finite row on an infinite sheet")
            << Rows{row("a", 1e308, 1), row("b", 1e308, 1)} << Rows{row("c", 2, 3)} << "" << true;
    }

    void admitsRowsOnlyWhileEveryTotalStaysWithinItsBound() {
        QFETCH(Rows, sheet);
        QFETCH(Rows, entering);
        QFETCH(QString, leavingId);
        QFETCH(bool, admitted);
        QCOMPARE(admits(sheet, entering, leavingId), admitted);
    }

    // The grand total adds the margin and the second tax (on the total with its margin) to the
    // sheet's total: with them it stays within the bound too.
    void theGrandTotalKeepsTheBoundWithItsMarginAndTax_data() {
        QTest::addColumn<Rows>("sheet");
        QTest::addColumn<Rows>("entering");
        QTest::addColumn<QString>("leavingId");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("tax");
        QTest::addColumn<bool>("admitted");
        const Rows none;
        QTest::newRow("a margin of 2 % over a row raised near the bound")
            << Rows{row("a", 1, 10)} << Rows{row("a", 1, 89'999'999'910'000.0)} << "a" << 2.0 << 0.0
            << false;
        QTest::newRow("the same row without a margin")
            << Rows{row("a", 1, 10)} << Rows{row("a", 1, 89'999'999'910'000.0)} << "a" << 0.0 << 0.0
            << true;
        QTest::newRow("a margin of 50 % up to the bound")
            << none << Rows{row("a", 1, 6e13)} << "" << 50.0 << 0.0 << true;
        QTest::newRow("a margin of 50 % past it")
            << none << Rows{row("a", 1, 6e13 + 1)} << "" << 50.0 << 0.0 << false;
        QTest::newRow("a margin of 25 % and a tax of 20 % up to the bound")
            << none << Rows{row("a", 1, 6e13)} << "" << 25.0 << 20.0 << true;
        QTest::newRow("a tax of 20 % on the margin past it")
            << none << Rows{row("a", 1, 6e13 + 1)} << "" << 25.0 << 20.0 << false;
        // Opposite signs cancel in the sheet's total, not in a section holding one of them.
        QTest::newRow("a negative row under a margin")
            << Rows{row("a", 1, 6e13)} << Rows{row("b", 1, -1)} << "" << 50.0 << 0.0 << false;
        // Percentages set while another project's sheet was open: the sheet takes what makes
        // its totals no larger.
        QTest::newRow("an edit down on a sheet the margin took past the bound")
            << Rows{row("a", 1, 8e13)} << Rows{row("a", 1, 7e13)} << "a" << 50.0 << 0.0 << true;
        QTest::newRow("a row of some amount on that sheet")
            << Rows{row("a", 1, 8e13)} << Rows{row("b", 1, 1)} << "" << 50.0 << 0.0 << false;
    }
    void theGrandTotalKeepsTheBoundWithItsMarginAndTax() {
        QFETCH(Rows, sheet);
        QFETCH(Rows, entering);
        QFETCH(QString, leavingId);
        QFETCH(double, margin);
        QFETCH(double, tax);
        QFETCH(bool, admitted);
        QCOMPARE(admits(sheet, entering, leavingId, {.margin = margin, .tax = tax}), admitted);
    }
};

QTEST_GUILESS_MAIN(TestSheetTotals)
#include "tst_sheet_totals.moc"
