#include "presentation/screens/sheet/details_line_widths.h"

#include <QtTest>

using namespace DetailsLineWidths;

// The row details' lines at a phone's width (a 320 px line) and a desktop's (700 px): the
// shares fit the line in whole pixels, a figure wider than its share takes what it needs, and
// nothing takes more than the line.
class TestDetailsLineWidths : public QObject {
    Q_OBJECT

private slots:
    void dimensionsShareTheirLineOrBreakIt_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<QList<double>>("needs");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QList<double>>("rooms");
        // Keypad 36, multiplier 48, spacing 4: three shares of (w - 100) / 3, floored.
        QTest::newRow("phone, short figures")
            << 320.0 << QList<double>{60, 60, 60} << false << QList<double>{73, 73, 73};
        QTest::newRow("phone, a long length")
            << 320.0 << QList<double>{74, 60, 60} << true << QList<double>{228, 158, 158};
        QTest::newRow("desktop, the widest figures")
            << 700.0 << QList<double>{190, 190, 190} << false << QList<double>{200, 200, 200};
        QTest::newRow("desktop, a height past its share")
            << 700.0 << QList<double>{60, 60, 201} << true << QList<double>{608, 348, 348};
    }
    void dimensionsShareTheirLineOrBreakIt() {
        QFETCH(double, width);
        QFETCH(QList<double>, needs);
        QFETCH(bool, broken);
        QFETCH(QList<double>, rooms);
        const DimensionLine line{.width = width, .keypad = 36, .multiplier = 48, .spacing = 4};
        QCOMPARE(dimensionsBreak(line, needs), broken);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(dimensionRoom(line, i, broken), rooms.at(i));
        }
        if (!broken) {
            // One line: the shares and the cells around them stay within it.
            QVERIFY(36 + 48 + 3 * rooms.at(0) + 4 * 4 <= width);
        }
    }

    void aFieldTakesItsRoomWhatItNeedsOrTheLine() {
        QCOMPARE(fieldWidth(320, 73, 60), 73.0);
        QCOMPARE(fieldWidth(320, 73, 120.5), 120.5);
        QCOMPARE(fieldWidth(320, 73, 400), 320.0);
    }

    void theTotalStaysBesideThePriceWhileItFits() {
        // (320 - 12) / 5 = 61.6, floored: the price and quantity at their shares leave the
        // total its two fifths; a price that grew pushes it to a line of its own.
        QCOMPARE(priceFifth(320, 6), 61.0);
        QCOMPARE(totalWidth(320, 6, 122, 61), 122.0);
        QCOMPARE(totalWidth(320, 6, 180, 61), 320.0);
    }
};

QTEST_APPLESS_MAIN(TestDetailsLineWidths)
#include "tst_details_line_widths.moc"
