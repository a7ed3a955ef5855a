/*
 * Checks the rule that turns a calculation mode, up to three dimensions and a multiplier into a
 * quantity. A table gives one expected result per case; further slots cover NaN and the list of
 * dimensions each mode uses. That list is also tested against the calculation itself, so the two
 * cannot drift apart unnoticed.
 */
#include "core/utils/quantity_calculator.h"

#include <QtTest>

#include <cmath>
#include <limits>

using Dim = std::optional<double>;
// Lets the test table hold the mode and the optional dimensions as column values.
Q_DECLARE_METATYPE(CalcMode)
Q_DECLARE_METATYPE(Dim)

class TestQuantityCalculator : public QObject {
    Q_OBJECT

private slots:
    void calculate_data() {
        QTest::addColumn<CalcMode>("mode");
        QTest::addColumn<Dim>("length");
        QTest::addColumn<Dim>("width");
        QTest::addColumn<Dim>("height");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<double>("expected");

        // Stands for a dimension that was not entered; where the mode uses it, it counts as 1.
        const Dim none;
        // clang-format off
        QTest::newRow("volume, height missing")     << CalcMode::volume << Dim(2) << Dim(3) << none << 1.0 << 6.0;
        // A zero dimension counts as 1, just like a missing one: 2 × 1 × 4 = 8, not 0.
        QTest::newRow("volume, zero width is 1")    << CalcMode::volume << Dim(2) << Dim(0) << Dim(4) << 1.0 << 8.0;
        QTest::newRow("volume, nothing measured")   << CalcMode::volume << none << none << none << 1.0 << 1.0;
        QTest::newRow("volume, all three")          << CalcMode::volume << Dim(1.5) << Dim(2) << Dim(0.2) << 3.0 << 1.8;
        QTest::newRow("area with a height")         << CalcMode::area << Dim(2) << Dim(3) << Dim(4) << 1.0 << 24.0;
        QTest::newRow("area, surface only")         << CalcMode::area << Dim(2) << Dim(3) << none << 1.0 << 6.0;
        // Only zero and missing values are replaced; a negative one keeps its sign through the
        // product.
        QTest::newRow("area, negative length")      << CalcMode::area << Dim(-2) << Dim(3) << none << 1.0 << -6.0;
        // Twice the sum of length and width, then the multiplier: 2 × (2 + 3) × 2 = 20.
        QTest::newRow("perimeter")                  << CalcMode::perimeter << Dim(2) << Dim(3) << none << 2.0 << 20.0;
        QTest::newRow("perimeter ignores height")   << CalcMode::perimeter << Dim(2) << Dim(3) << Dim(9) << 1.0 << 10.0;
        // The missing width counts as 1 inside the sum too: 2 × (2 + 1) = 6.
        QTest::newRow("perimeter, width missing")   << CalcMode::perimeter << Dim(2) << none << none << 1.0 << 6.0;
        QTest::newRow("circular, unit radius")      << CalcMode::circular << Dim(1) << none << none << 1.0 << 3.141592653589793;
        // The length is the radius, so the area is π × 2² and the multiplier triples it; the two
        // 7s must have no effect.
        QTest::newRow("circular, radius 2, x3")     << CalcMode::circular << Dim(2) << Dim(7) << Dim(7) << 3.0 << 3.0 * 3.141592653589793 * 4.0;
        QTest::newRow("circular, no radius")        << CalcMode::circular << none << none << none << 1.0 << 3.141592653589793;
        QTest::newRow("count, zero multiplier is 1")<< CalcMode::count << Dim(5) << Dim(5) << Dim(5) << 0.0 << 1.0;
        QTest::newRow("count, negative multiplier") << CalcMode::count << none << none << none << -2.0 << -2.0;
        QTest::newRow("volume, negative multiplier")<< CalcMode::volume << Dim(2) << Dim(3) << none << -1.0 << -6.0;
        // Negative zero compares equal to zero, so it is replaced by 1 as well.
        QTest::newRow("volume, -0 multiplier is 1") << CalcMode::volume << Dim(2) << none << none << -0.0 << 2.0;
        // clang-format on
    }

    void calculate() {
        QFETCH(CalcMode, mode);
        QFETCH(Dim, length);
        QFETCH(Dim, width);
        QFETCH(Dim, height);
        QFETCH(double, multiplier);
        QFETCH(double, expected);
        // Exact: the rule multiplies in a fixed order and rounds nothing.
        QCOMPARE(QuantityCalculator::calculate(mode, length, width, height, multiplier), expected);
    }

    void notANumberPassesThrough() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(std::isnan(QuantityCalculator::calculate(CalcMode::volume, nan, 2, 3, 1)));
        // NaN is not equal to zero, so it must not fall under the rule that replaces a zero
        // multiplier by 1.
        QVERIFY(std::isnan(QuantityCalculator::calculate(CalcMode::count, 1, 1, 1, nan)));
    }

    void usedDimensionsFollowTheMode() {
        using U = UsedDimensions;
        QCOMPARE(QuantityCalculator::usedDimensions(CalcMode::volume), (U{true, true, true}));
        QCOMPARE(QuantityCalculator::usedDimensions(CalcMode::area), (U{true, true, true}));
        QCOMPARE(QuantityCalculator::usedDimensions(CalcMode::perimeter), (U{true, true, false}));
        QCOMPARE(QuantityCalculator::usedDimensions(CalcMode::circular), (U{true, false, false}));
        QCOMPARE(QuantityCalculator::usedDimensions(CalcMode::count), (U{false, false, false}));
        // A dimension the mode does not use must not change the quantity.
        for (CalcMode mode : allCalcModeValues) {
            const U used = QuantityCalculator::usedDimensions(mode);
            // The dimensions and their replacements are different primes, so an unused one that
            // slipped into the calculation would change the result.
            const double base = QuantityCalculator::calculate(mode, 2, 3, 5, 1);
            QCOMPARE(QuantityCalculator::calculate(mode, used.length ? 2 : 7, used.width ? 3 : 11,
                                                   used.height ? 5 : 13, 1),
                     base);
        }
    }
};

QTEST_GUILESS_MAIN(TestQuantityCalculator)
#include "tst_quantity_calculator.moc"
