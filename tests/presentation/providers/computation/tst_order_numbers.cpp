/*
 * Checks OrderNumbers against the plain list it is built from: size, single reads, the whole list
 * and whether the numbers ascend. It then separates equal content from shared storage, which a
 * copy has and an equal list built anew has not.
 */
#include "presentation/providers/computation/order_numbers.h"

#include <QtTest>

/// A sheet's numbers kept as runs read back as they were given, whatever their gaps and order.
class TestOrderNumbers : public QObject {
    Q_OBJECT

private slots:
    void readsBackWhatItWasGiven_data() {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<bool>("ascend");
        QTest::newRow("none") << QList<int>{} << true;
        QTest::newRow("one") << QList<int>{7} << true;
        QTest::newRow("1..n") << QList<int>{1, 2, 3, 4} << true;
        QTest::newRow("gaps") << QList<int>{1, 2, 5, 6, 9} << true;
        // The repeated 3 breaks the climb, so ascending means strictly greater each time.
        QTest::newRow("a run starting on the last number") << QList<int>{1, 2, 3, 3, 4} << false;
        // Both pairs climb, but the step from 4 down to 1 makes the whole list not ascending.
        QTest::newRow("category order") << QList<int>{3, 4, 1, 2} << false;
        QTest::newRow("reversed") << QList<int>{4, 3, 2, 1} << false;
        QTest::newRow("negative and zero") << QList<int>{-1, 0, 1} << true;
    }
    void readsBackWhatItWasGiven() {
        QFETCH(QList<int>, numbers);
        QFETCH(bool, ascend);
        const OrderNumbers kept(numbers);
        QCOMPARE(kept.size(), numbers.size());
        QCOMPARE(kept.toList(), numbers);
        // Single reads must cross the gaps: in 1, 2, 5, 6, 9 index 3 gives 6.
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            QCOMPARE(kept.at(i), numbers.at(i));
        }
        QCOMPARE(kept.ascend(), ascend);
    }

    void oneToIsTheRunOfOneToN() {
        QCOMPARE(OrderNumbers::oneTo(4), OrderNumbers(QList<int>{1, 2, 3, 4}));
        // A count of zero equals the default, empty list.
        QCOMPARE(OrderNumbers::oneTo(0), OrderNumbers());
        QVERIFY(!(OrderNumbers::oneTo(3) == OrderNumbers(QList<int>{1, 2, 4})));
        const OrderNumbers numbers = OrderNumbers::oneTo(3);
        const OrderNumbers copy = numbers;
        QVERIFY(copy.isSharedWith(numbers));
        QVERIFY(!OrderNumbers::oneTo(3).isSharedWith(numbers));
    }
};

QTEST_APPLESS_MAIN(TestOrderNumbers)
#include "tst_order_numbers.moc"
