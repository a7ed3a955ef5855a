/*
 * Checks the figures behind contract variants: the baseline drawn from a bill, the comparison of
 * baseline and approved quantities, and the bounds that records must respect. Text specs are
 * turned into bill rows or variant records and handed to VariantBaseline, QuadroComparativo or
 * VariantBounds. The bounds are tested both for a record entering the list, possibly in place of
 * another, and for a currency conversion of the whole list. Extreme inputs such as 1e308, infinity
 * and NaN are deliberate, as sums and products must not slip past the checks by overflowing.
 */
#include "domain/contract/quadro_comparativo.h"
#include "domain/contract/variant_baseline.h"
#include "domain/contract/variant_bounds.h"

#include <QtTest>

#include <limits>

using Items = QList<VariantBaseline::Item>;
// Lets the meta-type system carry the item type, which the Items column of a data table needs. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(VariantBaseline::Item)

namespace {

// "description|quantity|price" (the quantity as the multiplier of a row without dimensions),
// with "|manual" for a typed quantity.
QList<ComputationRow> billOf(const QStringList& specs) {
    QList<ComputationRow> rows;
    for (const QString& spec : specs) {
        const QStringList parts = spec.split(u'|');
        ComputationRow row;
        row.description = parts.value(0);
        row.multiplier = parts.value(1).toDouble();
        row.unitPrice = parts.value(2).toDouble();
        // The typed quantity is set only when a fourth part exists, so "Pipe|3|1|0" differs from
        // "Pipe|3|1": it stores an explicit 0.
        if (parts.size() > 3) {
            row.manualQuantity = parts.value(3).toDouble();
        }
        rows.append(row);
    }
    return rows;
}

// "baseline|approved|price" per record.
QList<VariantRecord> recordsOf(const QStringList& specs) {
    QList<VariantRecord> records;
    for (const QString& spec : specs) {
        const QStringList parts = spec.split(u'|');
        VariantRecord record;
        record.baselineQuantity = parts.value(0).toDouble();
        record.approvedQuantity = parts.value(1).toDouble();
        record.unitPrice = parts.value(2).toDouble();
        records.append(record);
    }
    return records;
}

// The records of `recordsOf`, named r0, r1, … in order.
QList<VariantRecord> namedRecordsOf(const QStringList& specs) {
    QList<VariantRecord> records = recordsOf(specs);
    for (qsizetype i = 0; i < records.size(); ++i) {
        // The ids let a case name the record that is to be replaced: "r0" is the first stored one.
        records[i].id = QStringLiteral("r%1").arg(i);
    }
    return records;
}

} // namespace

class TestVariantFigures : public QObject {
    Q_OBJECT

private slots:
    void baselineGroupsByExactDescription_data() {
        QTest::addColumn<QStringList>("bill");
        QTest::addColumn<Items>("items");
        QTest::newRow("empty bill") << QStringList{} << Items{};
        // The quantity is 3 + 4 = 7 and the first row's price of 10 stays. This is the reverse of
        // MeasurementBook::itemProgress, where the last bill row gives the price.
        QTest::newRow("same description: first price, summed quantity")
            << QStringList{"Wall|3|10", "Wall|4|12"}
            << Items{{.description = "Wall", .unitPrice = 10, .quantity = 7}};
        QTest::newRow("case and a trailing blank count")
            << QStringList{"Wall|1|10", "wall|2|10", "Wall |3|10"}
            << Items{{.description = "Wall", .unitPrice = 10, .quantity = 1},
                     {.description = "wall", .unitPrice = 10, .quantity = 2},
                     {.description = "Wall ", .unitPrice = 10, .quantity = 3}};
        QTest::newRow("order of first occurrence")
            << QStringList{"Roof|1|5", "Door|2|8", "Roof|1|6"}
            << Items{{.description = "Roof", .unitPrice = 5, .quantity = 2},
                     {.description = "Door", .unitPrice = 8, .quantity = 2}};
        // The first row counts its typed 5 instead of 2; the typed 0 and -1 are passed over for
        // the calculated 3 and 4. Together that is 5 + 3 + 4 = 12.
        QTest::newRow("manual quantity above 0 wins, 0 or below counts the calculated one")
            << QStringList{"Pipe|2|1|5", "Pipe|3|1|0", "Pipe|4|1|-1"}
            << Items{{.description = "Pipe", .unitPrice = 1, .quantity = 12}};
    }
    void baselineGroupsByExactDescription() {
        QFETCH(QStringList, bill);
        QFETCH(Items, items);
        QCOMPARE(VariantBaseline::items(billOf(bill)), items);
    }

    void comparisonSumsEachWay_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QList<double>>("figures"); // baseline, approved, decreases, increases, net
        QTest::addColumn<bool>("within");
        QTest::newRow("no records") << QStringList{} << QList<double>{0, 0, 0, 0, 0} << true;
        // 10 x 5 = 50 falls to 8 x 5 = 40, a net change of -20 %, which is outside. Decreases are
        // given as a positive amount, the net with its sign.
        QTest::newRow("lowered") << QStringList{"10|8|5"} << QList<double>{50, 40, 10, 0, -10}
                                 << false;
        QTest::newRow("raised") << QStringList{"10|12|5"} << QList<double>{50, 60, 0, 10, 10}
                                << false;
        QTest::newRow("unchanged")
            << QStringList{"10|10|5"} << QList<double>{50, 50, 0, 0, 0} << true;
        // The direction follows the quantity, not the value: 10 to 8 is a decrease of 10 although
        // the total rises from -50 to -40. The net is approved minus baseline, +10; increases
        // minus decreases would give -10. A baseline total below 0 counts as within.
        QTest::newRow("negative price, lowered")
            << QStringList{"10|8|-5"} << QList<double>{-50, -40, 10, 0, 10} << true;
        // A raised quantity at a negative price keeps its sign: 2 x -5 puts -10 under increases.
        QTest::newRow("negative price, raised")
            << QStringList{"10|12|-5"} << QList<double>{-50, -60, 0, -10, -10} << true;
        QTest::newRow("10 % exactly is within")
            << QStringList{"100|110|10"} << QList<double>{1000, 1100, 0, 100, 100} << true;
        // The second record takes the quantity from 0 to -0.001 and adds 0.01 to the decreases.
        // The net of -100.01 on 1000 is -10.001 %, just over the limit.
        QTest::newRow("just past 10 % down is outside")
            << QStringList{"100|90|10", "0|-0.001|10"}
            << QList<double>{1000, 899.99, 100.01, 0, -100.01} << false;
        // Without a baseline there is no percentage to exceed, however large the addition.
        QTest::newRow("only new prices: baseline 0 is within")
            << QStringList{"0|4|250"} << QList<double>{0, 1000, 0, 1000, 1000} << true;
    }
    void comparisonSumsEachWay() {
        QFETCH(QStringList, records);
        QFETCH(QList<double>, figures);
        QFETCH(bool, within);
        const QuadroComparativo quadro = QuadroComparativo::of(recordsOf(records));
        // The order must match that of the figures column, since the loop compares by index.
        const QList<double> got{quadro.baselineTotal, quadro.approvedTotal, quadro.decreases,
                                quadro.increases, quadro.netDelta};
        for (int i = 0; i < figures.size(); ++i) {
            // A small absolute tolerance is used because sums such as 899.99 are not exact in
            // binary, and the message names the figure that failed.
            QVERIFY2(qAbs(got[i] - figures[i]) < 1e-9,
                     qPrintable(QStringLiteral("figure %1: %2").arg(i).arg(got[i])));
        }
        QCOMPARE(quadro.isWithinLimits(), within);
    }

    void recordsAreHeldToTheSheetsBounds_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("entering");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<bool>("admitted");
        const QStringList none;
        QTest::newRow("a plain line") << none << QStringList{"10|12|100"} << "" << true;
        // A line's quantity sums rows' quantities: it is bounded as an amount.
        QTest::newRow("the quantity of two rows at a measure's bound")
            << none << QStringList{"2e9|2e9|1"} << "" << true;
        // The tiny price keeps the amount at 9e13 x 1e-6 = 9e7, so this case and the next test the
        // quantity bound alone. The bound itself is admitted.
        QTest::newRow("quantity at the bound") << none << QStringList{"0|9e13|1e-6"} << "" << true;
        QTest::newRow("quantity past the bound")
            << none << QStringList{"0|9.000001e13|1e-6"} << "" << false;
        QTest::newRow("approval of 1e308") << none << QStringList{"1|1e308|100"} << "" << false;
        QTest::newRow("price past the bound") << none << QStringList{"0|1|9.1e13"} << "" << false;
        // The baseline amount is 1e6 x 1e8 = 1e14 while the approved one is only 1e8, so both
        // sides of a record have to be checked. The next case does the same for a negative amount,
        // held by its magnitude.
        QTest::newRow("amount past the bound") << none << QStringList{"1e6|1|1e8"} << "" << false;
        QTest::newRow("negative amount past the bound")
            << none << QStringList{"0|-1e6|1e8"} << "" << false;
        // The product overflows to infinity, which must be refused like any other amount past the
        // bound.
        QTest::newRow("a new price of 1e308 x 1e308")
            << none << QStringList{"0|1e308|1e308"} << "" << false;
        QTest::newRow("infinite baseline") << none << QStringList{"inf|1|1"} << "" << false;
        // Each record is worth 5e13 and passes alone; together they reach 1e14, so the totals are
        // bounded as well.
        QTest::newRow("totals past the bound together")
            << QStringList{"5e5|5e5|1e8"} << QStringList{"5e5|5e5|1e8"} << "" << false;
        // Without r0 the approved total is 8e13 + 1 and fits. Counting r0 as well would make it
        // 1.3e14 and refuse a valid replacement.
        QTest::newRow("the replaced line does not count")
            << QStringList{"5e5|5e5|1e8", "1|1|1"} << QStringList{"5e5|8e5|1e8"} << "r0" << true;
        // The stored amount, 1e308 x 100, is already infinite, yet an ordinary line is admitted.
        // Totals that were too large beforehand must not block further work on the list.
        QTest::newRow("an older file's lines too large already")
            << QStringList{"1|1e308|100"} << QStringList{"1|2|100"} << "" << true;
    }
    void recordsAreHeldToTheSheetsBounds() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, entering);
        QFETCH(QString, leaving);
        QFETCH(bool, admitted);
        QCOMPARE(VariantBounds::admits(namedRecordsOf(stored), recordsOf(entering), leaving),
                 admitted);
    }

    void aConversionKeepsTheRecordsWithinTheBounds_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("euros to francs") << QStringList{"10|12|100"} << 700.0 << true;
        QTest::newRow("past the bound in francs") << QStringList{"1e6|1e6|1e6"} << 700.0 << false;
        // Each amount becomes 1e11 x 700 = 7e13 and fits, but the two together make 1.4e14.
        QTest::newRow("totals past the bound in francs")
            << QStringList{"1e5|1e5|1e6", "1e5|1e5|1e6"} << 700.0 << false;
        // Approved at 1e306 by an older file: each price stays finite, the amount would not.
        QTest::newRow("infinite in francs") << QStringList{"1|1e306|100"} << 700.0 << false;
        // 1e306 x 100 = 1e308 was past the bound before the conversion and stays finite after it,
        // so the conversion goes through. Multiplied by 700, as in the case above, it would
        // overflow.
        QTest::newRow("too large already, still finite")
            << QStringList{"1|1e306|100"} << 1 / 1.08 << true;
    }
    void aConversionKeepsTheRecordsWithinTheBounds() {
        QFETCH(QStringList, before);
        QFETCH(double, factor);
        QFETCH(bool, admitted);
        const QList<VariantRecord> records = recordsOf(before);
        QList<VariantRecord> after = records;
        for (VariantRecord& record : after) {
            // A conversion scales prices only, never quantities. The loop works on a copy because
            // admitsConversion needs the list from before as well as the one from after.
            record.unitPrice *= factor;
        }
        QCOMPARE(VariantBounds::admitsConversion(records, after), admitted);
    }

    void aPercentageThatIsNotANumberIsOutside() {
        QuadroComparativo quadro;
        quadro.baselineTotal = std::numeric_limits<double>::infinity();
        quadro.netDelta = std::numeric_limits<double>::infinity();
        // Infinity divided by infinity is NaN. The baseline is above 0, so the rule for a missing
        // baseline does not apply and the division is carried out.
        QVERIFY(std::isnan(quadro.netPercent()));
        // NaN must count as outside, so the check has to require "at most the limit", which is
        // false for NaN, and not the absence of "above the limit".
        QVERIFY(!quadro.isWithinLimits());
    }
};

QTEST_GUILESS_MAIN(TestVariantFigures)
#include "tst_variant_figures.moc"
