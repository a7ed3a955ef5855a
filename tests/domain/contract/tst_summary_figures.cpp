/*
 * Checks the figures that summarise a sheet: totals and margin, categories, cost types with labour
 * hours, chart weights, sections and the largest rows. Most tests build rows with small helpers,
 * pass them to SummaryFigures::of with an hourly rate and a margin percentage, and read the
 * returned value. Sections and largest rows are flattened to text first, so that a single
 * comparison also checks their order. The chart weights need no rows and call a static function
 * directly.
 */
#include "domain/contract/summary_figures.h"

#include <QtTest>

namespace {

// A row worth `amount` (quantity 1), with its category, section and cost shares.
ComputationRow row(double amount, CategoryType category = CategoryType::newConstruction,
                   const QString& section = {}, const QString& description = {}) {
    ComputationRow r;
    // Undescribed rows of equal amount share an id, such as the two rows of 250 below. They are
    // still expected to count separately, so the summary must not merge rows by id.
    r.id = description.isEmpty() ? QString::number(amount) : description;
    r.description = description;
    r.category = category;
    r.sectionName = section;
    // A typed quantity of 1 makes the row's amount equal to its unit price.
    r.manualQuantity = 1;
    r.unitPrice = amount;
    return r;
}

// The row is taken by value, so the caller's row stays unchanged. The shares need not add up to
// 100; several cases leave part of the amount unassigned.
ComputationRow withShares(ComputationRow r, double labor, double material, double equipment,
                          double overhead) {
    r.laborPercent = labor;
    r.materialPercent = material;
    r.equipmentPercent = equipment;
    r.overheadPercent = overhead;
    return r;
}

QString sectionsText(const SummaryFigures& f) {
    QStringList out;
    for (const SummaryFigures::Section& s : f.sections) {
        out << s.label + u'=' + QString::number(s.total);
    }
    return out.join(u", "_qs);
}

QString topText(const SummaryFigures& f) {
    QStringList out;
    for (const SummaryFigures::TopRow& t : f.topRows) {
        out << t.description;
    }
    return out.join(u","_qs);
}

} // namespace

class TestSummaryFigures : public QObject {
    Q_OBJECT

private slots:
    void emptySheetHasNoFigures() {
        // The second argument is the hourly labour rate, the third the margin in percent. Neither
        // may produce a figure from an empty sheet.
        const SummaryFigures f = SummaryFigures::of(QList<ComputationRow>{}, 25, 10);
        QCOMPARE(f.rowCount, 0);
        QCOMPARE(f.total, 0.0);
        QCOMPARE(f.grandTotal, 0.0);
        QCOMPARE(f.hours, 0.0);
        QVERIFY(f.categories.isEmpty());
        QVERIFY(f.sections.isEmpty());
        QVERIFY(f.topRows.isEmpty());
        QVERIFY(!f.showsCostByType());
    }

    void totalsMarginAndCategories() {
        // Measurement rows count exactly like bill rows.
        ComputationRow measured = row(250, CategoryType::demolition);
        measured.isAccounting = true;
        measured.isSafety = true;
        const QList<ComputationRow> rows{row(500), measured, row(250, CategoryType::demolition)};
        // The total is 500 + 250 + 250 = 1000 and the margin 12.5 % of it, 125. The safety total
        // takes only the flagged row, which also remains part of the total.
        const SummaryFigures f = SummaryFigures::of(rows, 0, 12.5);
        QCOMPARE(f.rowCount, 3);
        QCOMPARE(f.total, 1000.0);
        QCOMPARE(f.marginAmount, 125.0);
        QCOMPARE(f.grandTotal, 1125.0);
        QCOMPARE(f.safetyTotal, 250.0);
        QCOMPARE(f.categories.size(), 2);
        QVERIFY(f.categories[0].category == CategoryType::newConstruction);
        QCOMPARE(f.categories[0].rowCount, 1);
        // The share is a percentage of the sheet's total: 500 / 1000 gives 50, not 0.5.
        QCOMPARE(f.categories[0].share, 50.0);
        QVERIFY(f.categories[1].category == CategoryType::demolition);
        QCOMPARE(f.categories[1].rowCount, 2);
        QCOMPARE(f.categories[1].total, 500.0);
    }

    void sharesAreZeroWithoutATotal() {
        // The category still exists and counts its two rows, but its share must be 0 where 0 / 0
        // would give NaN.
        const SummaryFigures f = SummaryFigures::of(QList{row(0), row(0)}, 25, 0);
        QCOMPARE(f.categories.size(), 1);
        QCOMPARE(f.categories[0].share, 0.0);
        QCOMPARE(f.categories[0].rowCount, 2);
        // Rows all at 0: none of them is among the largest.
        QVERIFY(f.topRows.isEmpty());
    }

    void costTypesAndHours_data() {
        QTest::addColumn<QList<ComputationRow>>("rows");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("block");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("hours");
        // Labour is 40 % of 1000 = 400, and 400 / 25 = 16 hours. Only labour and material have an
        // amount, so there are two cost lines.
        QTest::newRow("400 of labour at 25 an hour")
            << QList{withShares(row(1000), 40, 60, 0, 0)} << 25.0 << true << 2 << 16.0;
        // A rate of 0 gives 0 hours instead of a division by 0, while the labour amount keeps its
        // cost line.
        QTest::newRow("a rate of 0")
            << QList{withShares(row(1000), 40, 0, 0, 0)} << 0.0 << true << 1 << 0.0;
        QTest::newRow("no labour")
            << QList{withShares(row(1000), 0, 50, 0, 0)} << 25.0 << true << 1 << 0.0;
        // Overhead has its cost line but is not enough to show the block. A caller therefore
        // cannot tell from a non-empty costLines() that the block is shown.
        QTest::newRow("overhead alone")
            << QList{withShares(row(1000), 0, 0, 0, 30)} << 25.0 << false << 1 << 0.0;
        QTest::newRow("four types")
            << QList{withShares(row(1000), 10, 20, 30, 40)} << 0.0 << true << 4 << 0.0;
    }
    void costTypesAndHours() {
        QFETCH(QList<ComputationRow>, rows);
        QFETCH(double, rate);
        const SummaryFigures f = SummaryFigures::of(rows, rate, 0);
        QTEST(f.showsCostByType(), "block");
        QTEST(int(f.costLines().size()), "lines");
        QTEST(f.hours, "hours");
        // A working day counts as eight hours, so the 16 hours of the first case are 2 days.
        QCOMPARE(f.days, f.hours / 8);
    }

    void chartWeights_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("costTypes");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("carriesShare");
        // Weights are whole tenths of a percent: 80 of 1000 is 8 %, weight 80. A slice carries its
        // share only above that, from 81 on.
        QTest::newRow("8 %") << 80.0 << 1000.0 << 80 << false;
        QTest::newRow("8.1 %") << 81.0 << 1000.0 << 81 << true;
        // The limit is applied to the rounded weight: 80.5 becomes 81 and so carries its share,
        // though the exact value is 8.05 %.
        QTest::newRow("a half rounds up") << 80.5 << 1000.0 << 81 << true;
        // 0.4 would round to a weight of 0; it is raised to 1, so a small positive amount keeps a
        // slice.
        QTest::newRow("under 0.05 %") << 0.4 << 1000.0 << 1 << false;
        QTest::newRow("the whole") << 1000.0 << 1000.0 << 1000 << true;
    }
    void chartWeights() {
        QFETCH(double, amount);
        QFETCH(double, costTypes);
        QFETCH(int, weight);
        QCOMPARE(SummaryFigures::chartWeight(amount, costTypes), weight);
        QTEST(weight >= SummaryFigures::minWeightWithShare, "carriesShare");
    }

    void sectionsByLabel_data() {
        QTest::addColumn<QList<ComputationRow>>("rows");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("sections");
        // Sections are grouped by label, not by the name on the row: both wings get the same label
        // and merge into 20 + 30 = 50.
        QTest::newRow("masonry and two wings")
            << QList{row(100, CategoryType::newConstruction, u"masonry"_qs),
                     row(20, CategoryType::newConstruction, u"Wing A"_qs),
                     row(30, CategoryType::newConstruction, u"Wing B"_qs)}
            << true << u"Maçonnerie=100, Elenco Prezzi=50"_qs;
        // The unnamed rows add up to 7 + 3 = 10 and come last, although they outweigh the 5 before
        // them and one of them opens the sheet. "PLUMBING" finds its label in spite of the
        // capitals.
        QTest::newRow("rows without a section come last")
            << QList{row(7), row(100, CategoryType::newConstruction, u"PLUMBING"_qs), row(3),
                     row(5, CategoryType::newConstruction, u"demolition"_qs)}
            << true << u"Plomberie=100, Structure=5, —=10"_qs;
        // The rows still form one section under the dash, so hasNamedSection is needed to tell
        // this sheet from one with real sections.
        QTest::newRow("no section at all") << QList{row(7), row(3)} << false << u"—=10"_qs;
    }
    void sectionsByLabel() {
        QFETCH(QList<ComputationRow>, rows);
        const SummaryFigures f = SummaryFigures::of(rows, 0, 0);
        QTEST(f.hasNamedSection, "named");
        QTEST(sectionsText(f), "sections");
    }

    void topFive_data() {
        QTest::addColumn<QList<ComputationRow>>("rows");
        QTest::addColumn<QString>("top");
        const auto r = [](double amount, const char* name) {
            return row(amount, CategoryType::newConstruction, {}, QString::fromLatin1(name));
        };
        // Of six rows the smallest, a with 1, drops out, and the rest appear as 6, 5, 4, 3, 2.
        QTest::newRow("largest first, five at most")
            << QList{r(1, "a"), r(6, "b"), r(3, "c"), r(5, "d"), r(4, "e"), r(2, "f")}
            << u"b,d,e,c,f"_qs;
        // b leads with 9; the three rows of 5 must follow as a, c, d, which requires a sort that
        // keeps equal elements in order.
        QTest::newRow("equal amounts keep the sheet's order")
            << QList{r(5, "a"), r(9, "b"), r(5, "c"), r(5, "d")} << u"b,a,c,d"_qs;
        QTest::newRow("amounts of 0 and below are left out")
            << QList{r(0, "a"), r(-4, "b"), r(2, "c")} << u"c"_qs;
    }
    void topFive() {
        QFETCH(QList<ComputationRow>, rows);
        QTEST(topText(SummaryFigures::of(rows, 0, 0)), "top");
    }
};

QTEST_APPLESS_MAIN(TestSummaryFigures)
#include "tst_summary_figures.moc"
