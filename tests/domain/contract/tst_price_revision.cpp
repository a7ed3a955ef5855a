/*
 * Checks how a price move turns into money: the variation in percent, whether it goes beyond the
 * tolerance, and the compensation for the part beyond it. A table feeds one revision at a time
 * through all three results, including contract prices of 0 and below. Separate tests cover a
 * tolerance that is not a number and the sum over a list.
 */
#include "domain/contract/price_revision.h"

#include <QtTest>

#include <limits>

class TestPriceRevision : public QObject {
    Q_OBJECT

private slots:
    void figures_data() {
        QTest::addColumn<double>("contract");
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("alea");
        QTest::addColumn<double>("variation");
        QTest::addColumn<bool>("exceeds");
        QTest::addColumn<double>("compensation");
        // The move is 10 % and 5 % of it is tolerated, so only the other 5 % of 100 is
        // compensated: 5 x 10 units = 50. A fall mirrors this with a negative amount.
        QTest::newRow("rise beyond") << 100.0 << 110.0 << 10.0 << 5.0 << 10.0 << true << 50.0;
        QTest::newRow("fall beyond") << 100.0 << 90.0 << 10.0 << 5.0 << -10.0 << true << -50.0;
        // A move equal to the tolerance is still within it, in both directions, so the comparison
        // must be strict.
        QTest::newRow("on the tolerance") << 100.0 << 105.0 << 10.0 << 5.0 << 5.0 << false << 0.0;
        QTest::newRow("fall on the tolerance")
            << 100.0 << 95.0 << 10.0 << 5.0 << -5.0 << false << 0.0;
        QTest::newRow("within") << 100.0 << 102.0 << 10.0 << 5.0 << 2.0 << false << 0.0;
        // 1 / 200 is 0.5 %. With nothing tolerated the whole difference counts: 1 x 4 = 4.
        QTest::newRow("zero tolerance") << 200.0 << 201.0 << 4.0 << 0.0 << 0.5 << true << 4.0;
        QTest::newRow("no contract price") << 0.0 << 50.0 << 10.0 << 5.0 << 0.0 << false << 0.0;
        // A contract price below 0 is treated like one of 0: the variation is 0 rather than a
        // quotient with a negative base.
        QTest::newRow("negative contract price")
            << -10.0 << 50.0 << 10.0 << 5.0 << 0.0 << false << 0.0;
        // Only a negative tolerance is exceeded by the variation of 0 that a contract price of
        // 0 gives; the compensation is then the whole price over the quantity.
        QTest::newRow("no contract price, negative tolerance")
            << 0.0 << 50.0 << 2.0 << -1.0 << 0.0 << true << 100.0;
        // Exceeding depends on the prices alone: 30 % is beyond 5 % even when a quantity of 0
        // leaves nothing to compensate.
        QTest::newRow("no quantity") << 100.0 << 130.0 << 0.0 << 5.0 << 30.0 << true << 0.0;
    }
    void figures() {
        QFETCH(double, contract);
        QFETCH(double, actual);
        QFETCH(double, quantity);
        QFETCH(double, alea);
        const PriceRevision revision{.description = QStringLiteral("Concrete"),
                                     .contractPrice = contract,
                                     .actualPrice = actual,
                                     .quantity = quantity,
                                     .aleaPercent = alea};
        // QTEST reads the expected value from the named column itself, so only the inputs are
        // fetched above.
        QTEST(revision.variationPercent(), "variation");
        QTEST(revision.exceedsAlea(), "exceeds");
        QTEST(revision.compensation(), "compensation");
    }

    // A tolerance that is not a number leaves every move within it.
    void toleranceNotANumberIsWithin() {
        const PriceRevision revision{.description = u"a"_qs,
                                     .contractPrice = 100.0,
                                     .actualPrice = 200.0,
                                     .quantity = 1.0,
                                     .aleaPercent = std::numeric_limits<double>::quiet_NaN()};
        // Every ordering comparison with NaN is false, so asking "is the move greater than the
        // tolerance" answers no. Asking for the negation of "within" would answer yes and carry
        // NaN into the compensation.
        QVERIFY(!revision.exceedsAlea());
        QCOMPARE(revision.compensation(), 0.0);
    }

    void totalSumsInListOrder() {
        QCOMPARE(totalCompensationOf({}), 0.0);
        const QList<PriceRevision> revisions{
            {.description = u"a"_qs,
             .contractPrice = 100,
             .actualPrice = 110,
             .quantity = 10,
             .aleaPercent = 5},
            {.description = u"b"_qs,
             .contractPrice = 100,
             .actualPrice = 90,
             .quantity = 4,
             .aleaPercent = 5},
            {.description = u"c"_qs,
             .contractPrice = 100,
             .actualPrice = 104,
             .quantity = 10,
             .aleaPercent = 5},
        };
        // Revision a gives 5 x 10 = 50, b gives -5 x 4 = -20, and c moves by 4 %, within its 5 %,
        // and adds 0. Rises and falls offset each other.
        QCOMPARE(totalCompensationOf(revisions), 50.0 - 20.0);
    }
};

QTEST_APPLESS_MAIN(TestPriceRevision)
#include "tst_price_revision.moc"
