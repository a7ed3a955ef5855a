/*
 * Checks the breakdown of a project's cost into works (A) and the sums set aside beside them (B),
 * and the state of execution and payment. Each case starts from a default state and gets its
 * inputs through copyWith, so whatever a case does not name keeps its default percentage or
 * amount. The results build on one another: A feeds the fees, both feed the VAT base, and B and
 * the grand total collect the rest.
 */
#include "domain/contract/quadro_economico_state.h"

#include <QtTest>

class TestQuadroEconomicoState : public QObject {
    Q_OBJECT

private slots:
    void parts_data() {
        QTest::addColumn<double>("contract");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("safety");
        QTest::addColumn<double>("variants");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("fees");
        QTest::addColumn<double>("vatBase");
        QTest::addColumn<double>("vat");
        QTest::addColumn<double>("contingency");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("grand");
        // Fees are 10 % of A = 10,000. VAT is 10 % of A plus fees, 110,000, so 11,000, and
        // contingency is 5 % of A alone = 5,000. B is 10,000 + 11,000 + 5,000 = 26,000; the VAT
        // base is no part of that sum.
        QTest::newRow("defaults on 100,000")
            << 100000.0 << 0.0 << 0.0 << 0.0 << 100000.0 << 10000.0 << 110000.0 << 11000.0 << 5000.0
            << 26000.0 << 126000.0;
        QTest::newRow("discount 10") << 100000.0 << 10.0 << 0.0 << 0.0 << 90000.0 << 9000.0
                                     << 99000.0 << 9900.0 << 4500.0 << 23400.0 << 113400.0;
        // The discount touches only the contract amount: 90,000 + 2,500 - 2,500 = 90,000.
        // Discounting the safety costs too would give 89,750.
        QTest::newRow("safety and negative variants")
            << 100000.0 << 10.0 << 2500.0 << -2500.0 << 90000.0 << 9000.0 << 99000.0 << 9900.0
            << 4500.0 << 23400.0 << 113400.0;
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                 << 0.0 << 0.0;
    }
    void parts() {
        QFETCH(double, contract);
        QFETCH(double, discount);
        QFETCH(double, safety);
        QFETCH(double, variants);
        // Designated initialisers must follow the order in which the members are declared, which
        // is why safety comes before discount here though the columns have them the other way
        // round.
        const QuadroEconomicoState state =
            QuadroEconomicoState{}.copyWith({.contractAmount = contract,
                                             .safetyCosts = safety,
                                             .discountPercent = discount,
                                             .variantBalance = variants});
        QTEST(state.totalWorksA(), "a");
        QTEST(state.technicalFeesAmount(), "fees");
        QTEST(state.vatBase(), "vatBase");
        QTEST(state.vatAmount(), "vat");
        QTEST(state.contingencyAmount(), "contingency");
        QTEST(state.totalDispositionB(), "b");
        QTEST(state.grandTotal(), "grand");
        // The discount and what is left after it must add up to the contract amount again.
        QCOMPARE(state.discountAmount() + state.afterDiscount(), contract);
    }

    void defaultsAndCopy() {
        const QuadroEconomicoState defaults;
        QCOMPARE(defaults.technicalFeesPercent, 10.0);
        QCOMPARE(defaults.vatPercent, 10.0);
        QCOMPARE(defaults.contingencyPercent, 5.0);
        QCOMPARE(defaults.safetyCosts + defaults.discountPercent, 0.0);
        const QuadroEconomicoState changed = defaults.copyWith({.vatPercent = 22.0});
        QCOMPARE(changed.vatPercent, 22.0);
        // Setting the one changed field back must restore equality with the defaults, which shows
        // that copyWith carried the other compared fields over.
        QVERIFY(changed.copyWith({.vatPercent = 10.0}) == defaults);
    }

    // The share the execution bar fills: executed against the contract, 0 without a contract.
    void executionStatus_data() {
        QTest::addColumn<double>("contract");
        QTest::addColumn<double>("executed");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("remaining");
        QTest::newRow("half") << 1000.0 << 500.0 << 200.0 << 0.5 << 300.0;
        // The share is a fraction, not a percentage, and is not capped: 1200 / 1000 stays 1.2.
        QTest::newRow("overrun") << 1000.0 << 1200.0 << 1200.0 << 1.2 << 0.0;
        // Without a contract the share is 0 instead of a division by 0. What remains to pay does
        // not depend on the contract: 300 - 0 = 300.
        QTest::newRow("no contract") << 0.0 << 300.0 << 0.0 << 0.0 << 300.0;
        // Remaining is executed minus paid, 100 - 250 = -150, and an overpayment keeps its
        // negative sign.
        QTest::newRow("paid beyond") << 1000.0 << 100.0 << 250.0 << 0.1 << -150.0;
    }
    void executionStatus() {
        QFETCH(double, contract);
        QFETCH(double, executed);
        QFETCH(double, paid);
        const QuadroEconomicoState state = QuadroEconomicoState{}.copyWith(
            {.contractAmount = contract, .executedAmount = executed, .paidAmount = paid});
        QTEST(state.executedShare(), "share");
        QTEST(state.remainingToPay(), "remaining");
    }
};

QTEST_APPLESS_MAIN(TestQuadroEconomicoState)
#include "tst_quadro_economico_state.moc"
