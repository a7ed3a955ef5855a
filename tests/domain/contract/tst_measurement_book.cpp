/*
 * Checks the arithmetic of measured work against the bill, and of payment amounts, with
 * table-driven tests. Short text specs become rows, which are parted into a bill book and a
 * measured book before MeasurementBook compares them item by item or by total value. Item results
 * are turned back into text, so one comparison covers order, sums, price, percentage and the
 * extra-work mark. The SAL amounts take no rows: four plain numbers go straight into
 * SalAmounts::of. The tests share no state, and each data function fills the table that the test
 * of the same name reads.
 */
#include "domain/contract/measurement_book.h"
#include "domain/contract/sal_amounts.h"

#include <QtTest>

namespace {

// "kind|description|quantity|price" (the quantity as the multiplier of a row without
// dimensions) with kind b (bill row), m (measurement), c (certified
// measurement), and a trailing "|x" for extra work.
QList<ComputationRow> rowsOf(const QStringList& specs) {
    QList<ComputationRow> rows;
    for (const QString& spec : specs) {
        // A missing part reads as an empty string, because value() tolerates an index past the
        // end. That is why a spec may leave out the trailing "|x".
        const QStringList parts = spec.split(u'|');
        ComputationRow row;
        row.description = parts.value(1);
        row.multiplier = parts.value(2).toDouble();
        row.unitPrice = parts.value(3).toDouble();
        // Both m and c become measurements here. "c|Slab|1|5" therefore lands in the measured book
        // just as "m|Slab|1|5" does, and differs from it only by the SAL id set below.
        row.isAccounting = parts.value(0) != u"b";
        if (parts.value(0) == u"c") {
            // Having an id is what makes the measurement certified. No expected result depends on
            // the number itself.
            row.salId = 7;
        }
        row.isExtra = parts.value(4) == u"x";
        rows.append(row);
    }
    return rows;
}

// The two books as the cells split them.
struct Books {
    QList<ComputationRow> bill;
    QList<ComputationRow> measured;
};
Books split(const QList<ComputationRow>& rows) {
    Books books;
    // Rows keep their relative order within each book. The price expectation relies on this, since
    // the last bill row of an item decides its price.
    for (const ComputationRow& row : rows) {
        (MeasurementBook::isMeasurement(row) ? books.measured : books.bill).append(row);
    }
    return books;
}

// "description planned/executed @price percent%", with " NP" for extra work.
QStringList render(const QList<ItemProgress>& items) {
    QStringList out;
    for (const ItemProgress& item : items) {
        // Each arg() fills the lowest place marker still left, so a description must not contain
        // one such as %1 itself. In "%5%%6" the middle sign is a literal percent sign: 50 without
        // extra work gives "50%", with it "50% NP".
        out << u"%1 %2/%3 @%4 %5%%6"_qs.arg(item.description)
                   .arg(item.plannedQuantity)
                   .arg(item.executedQuantity)
                   .arg(item.unitPrice)
                   .arg(item.percent)
                   .arg(item.isExtra ? u" NP"_qs : QString());
    }
    return out;
}

} // namespace

class TestMeasurementBook : public QObject {
    Q_OBJECT
private slots:
    void itemProgress_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("empty sheet") << QStringList() << QStringList();
        // Planned quantity is 2 + 3 = 5 and the price is the later 12. With nothing measured the
        // progress is 0 of 5.
        QTest::newRow("last bill row gives the price, quantities add up")
            << QStringList{u"b|Wall|2|10"_qs, u"b|Wall|3|12"_qs}
            << QStringList{u"Wall 5/0 @12 0%"_qs};
        // One of two planned units is executed, hence 50 %. The measurement's price of 99 must not
        // replace the bill's 10, even though its row comes later.
        QTest::newRow("a measurement never gives the price")
            << QStringList{u"b|Wall|2|10"_qs, u"m|Wall|1|99"_qs}
            << QStringList{u"Wall 2/1 @10 50%"_qs};
        // With 0 planned there is nothing to divide by, so an executed quantity above 0 gives the
        // fixed value 999. The price stays 0 because there is no bill row to supply it.
        QTest::newRow("measurement without a bill row")
            << QStringList{u"m|Roof|4|30"_qs} << QStringList{u"Roof 0/4 @0 999%"_qs};
        QTest::newRow("nothing planned, nothing above 0 executed")
            << QStringList{u"m|Roof|-1|30"_qs} << QStringList{u"Roof 0/-1 @0 0%"_qs};
        // 30 / 2 gives 1500 %, and the item reports it in full. The overall progressPercent
        // differs: it stops at 999.
        QTest::newRow("item percent is not clamped")
            << QStringList{u"b|Slab|2|5"_qs, u"m|Slab|30|5"_qs}
            << QStringList{u"Slab 2/30 @5 1500%"_qs};
        // Executed is 1 certified + 2 uncertified = 3 of 4 planned, so certification must not take
        // a row out of the progress.
        QTest::newRow("certified measurements still count as executed")
            << QStringList{u"b|Slab|4|5"_qs, u"c|Slab|1|5"_qs, u"m|Slab|2|5"_qs}
            << QStringList{u"Slab 4/3 @5 75%"_qs};
        // The result is sorted, not left in sheet order: "W" comes before "Z", capitals before
        // "w", and "É" after the plain letters. "Wall" and "Wall " stay two items, the shorter one
        // first, so descriptions are neither trimmed nor case-folded.
        QTest::newRow("exact descriptions, code-unit order")
            << QStringList{u"b|wall|1|1"_qs, u"b|Wall|1|1"_qs, u"b|Wall |1|1"_qs, u"m|Émail|1|1"_qs,
                           u"b|Zinc|1|1"_qs}
            << QStringList{u"Wall 1/0 @1 0%"_qs, u"Wall  1/0 @1 0%"_qs, u"Zinc 1/0 @1 0%"_qs,
                           u"wall 1/0 @1 0%"_qs, u"Émail 0/1 @0 999%"_qs};
        // Door is marked because its second row is extra, although its first is not, and both
        // quantities still add up to 2. Gate shows that a measurement alone can set the mark, and
        // Post that it does not spread to other items.
        QTest::newRow("one extra row marks the whole item")
            << QStringList{u"b|Door|1|1"_qs, u"b|Door|1|1|x"_qs, u"m|Gate|1|1|x"_qs,
                           u"b|Post|1|1"_qs}
            << QStringList{u"Door 2/0 @1 0% NP"_qs, u"Gate 0/1 @0 999% NP"_qs,
                           u"Post 1/0 @1 0%"_qs};
    }
    void itemProgress() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, items);
        const Books books = split(rowsOf(rows));
        QCOMPARE(render(MeasurementBook::itemProgress(books.bill, books.measured)), items);
    }

    void tone_data() {
        // Here a whole sheet is one string with ";" between the row specs. Every row is called A,
        // so each case yields a single item.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("tone");
        QTest::addColumn<bool>("overBudget");
        using Tone = ItemProgress::Tone;
        QTest::newRow("80 % is on track") << u"b|A|10|1;m|A|8|1"_qs << int(Tone::onTrack) << false;
        QTest::newRow("90 % is near the budget")
            << u"b|A|10|1;m|A|9|1"_qs << int(Tone::nearBudget) << false;
        // 10 of 10 is 100 %, still near the budget. Being over it takes more than the plan, as the
        // 12 of 10 in the next case.
        QTest::newRow("exactly the plan is near the budget, not over it")
            << u"b|A|10|1;m|A|10|1"_qs << int(Tone::nearBudget) << false;
        QTest::newRow("120 % is over budget")
            << u"b|A|10|1;m|A|12|1"_qs << int(Tone::overBudget) << true;
        // The percentage alone cannot decide the tone: the 999 given for a missing plan would
        // otherwise read as far over budget.
        QTest::newRow("no plan: 999 % yet never over budget")
            << u"m|A|4|1"_qs << int(Tone::nearBudget) << false;
        QTest::newRow("no measurement") << u"b|A|4|1"_qs << int(Tone::onTrack) << false;
    }
    void tone() {
        QFETCH(QString, rows);
        QFETCH(int, tone);
        QFETCH(bool, overBudget);
        const Books books = split(rowsOf(rows.split(u';')));
        const QList<ItemProgress> items = MeasurementBook::itemProgress(books.bill, books.measured);
        // A failed QCOMPARE returns from the test function, so items[0] below is reached only when
        // the item exists.
        QCOMPARE(items.size(), 1);
        QCOMPARE(int(items[0].tone()), tone);
        QCOMPARE(items[0].isOverBudget(), overBudget);
    }

    void progressPercent_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("percent");
        QTest::newRow("empty") << QStringList() << 0.0;
        // A bill total of 0 or less gives 0 instead of a division. Here 5 x 3 = 15 is measured
        // against 1 x 0, and in the next case against 2 x -10 = -20.
        QTest::newRow("bill worth 0") << QStringList{u"b|A|1|0"_qs, u"m|A|5|3"_qs} << 0.0;
        QTest::newRow("bill worth less than 0")
            << QStringList{u"b|A|2|-10"_qs, u"m|A|5|3"_qs} << 0.0;
        // Progress is by value, not by quantity: 1 x 10 measured against 4 x 10 billed is 10 / 40.
        QTest::newRow("a share") << QStringList{u"b|A|4|10"_qs, u"m|A|1|10"_qs} << 25.0;
        // 150 against 10 would be 1500 %, cut to the upper limit of 999. The case after it would
        // be -100 % and is raised to the lower limit of 0.
        QTest::newRow("15 times the bill is clamped")
            << QStringList{u"b|A|1|10"_qs, u"m|A|15|10"_qs} << 999.0;
        QTest::newRow("negative measurements are clamped")
            << QStringList{u"b|A|1|10"_qs, u"m|A|1|-10"_qs} << 0.0;
    }
    void progressPercent() {
        QFETCH(QStringList, rows);
        QFETCH(double, percent);
        const Books books = split(rowsOf(rows));
        QCOMPARE(MeasurementBook::progressPercent(MeasurementBook::total(books.bill),
                                                  MeasurementBook::total(books.measured)),
                 percent);
    }

    void uncovered() {
        const QList<ComputationRow> rows = rowsOf({u"b|A|1|1"_qs, u"m|A|1|1"_qs, u"c|A|1|1"_qs});
        QCOMPARE(MeasurementBook::isUncovered(rows[0]), false); // a bill row is never certified
        // Only the measurement without a SAL id is uncovered. The bill row has no id either, so
        // the check must also ask whether the row is a measurement.
        QCOMPARE(MeasurementBook::isUncovered(rows[1]), true);
        QCOMPARE(MeasurementBook::isUncovered(rows[2]), false);
    }

    void salAmounts_data() {
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("withholding");
        QTest::addColumn<QList<double>>("baseWithholdingNetTotal");
        // The base is 1000 less 10 % = 900. The withholding is 0.5 % of that base, 4.5, not of the
        // gross amount, and the net is 900 - 4.5 = 895.5.
        QTest::newRow("discount and withholding")
            << 0.0 << 1000.0 << 10.0 << 0.5 << QList<double>{900.0, 4.5, 895.5, 1000.0};
        // The running total is 1000 + 1000 = 2000. Adding the discounted base of 900 instead would
        // give 1900.
        QTest::newRow("total adds the gross current amount to the previous")
            << 1000.0 << 1000.0 << 10.0 << 0.5 << QList<double>{900.0, 4.5, 895.5, 2000.0};
        QTest::newRow("neither: net is the current amount")
            << 250.0 << 400.0 << 0.0 << 0.0 << QList<double>{400.0, 0.0, 400.0, 650.0};
    }
    void salAmounts() {
        QFETCH(double, previous);
        QFETCH(double, current);
        QFETCH(double, discount);
        QFETCH(double, withholding);
        QFETCH(QList<double>, baseWithholdingNetTotal);
        const SalAmounts amounts = SalAmounts::of(previous, current, discount, withholding);
        // The extra parentheses are needed: QCOMPARE is a macro, and the preprocessor would take
        // the commas inside the braces as separators of its arguments.
        QCOMPARE((QList<double>{amounts.base, amounts.withholdingAmount, amounts.netPayable,
                                amounts.totalAmount}),
                 baseWithholdingNetTotal);
    }
};

// The .moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same translation unit.
QTEST_MAIN(TestMeasurementBook)
#include "tst_measurement_book.moc"
