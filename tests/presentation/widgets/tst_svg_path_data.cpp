/*
 * Checks the parser that turns SVG path data into a QPainterPath. The outline tests judge the
 * shape by its bounds and by points that must be filled or open, while the later tests look at
 * single path elements, where a wrong control point or start would show. In those, a move or a
 * line is one element and a cubic curve is three: two control points and the end.
 */
#include "presentation/widgets/icons/svg_path_data.h"

#include <QtTest>

using Points = QList<QPointF>;

namespace {

bool near(QPointF a, QPointF b) {
    // Path elements convert to QPointF, so they can be passed here directly; the small distance
    // allows for rounding.
    return QLineF(a, b).length() < 1e-6;
}

bool nearRect(const QRectF& a, const QRectF& b, double tolerance) {
    // Compares the four edges rather than position and size. The caller allows 0.01, since arcs
    // are held as cubic curves that only approximate a circle.
    return std::abs(a.left() - b.left()) < tolerance && std::abs(a.top() - b.top()) < tolerance &&
           std::abs(a.right() - b.right()) < tolerance &&
           std::abs(a.bottom() - b.bottom()) < tolerance;
}

} // namespace

class TestSvgPathData : public QObject {
    Q_OBJECT
private slots:
    // What each outline covers: its bounds, points inside and points left open (holes by the
    // odd-even rule, the far side of a curve).
    void outlines_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<Points>("inside");
        QTest::addColumn<Points>("outside");

        QTest::newRow("absolute lines") << "M4 4h7v9H4z" << QRectF(4, 4, 7, 9)
                                        << Points{{5, 5}, {10, 12}} << Points{{12, 5}, {5, 14}};
        QTest::newRow("numbers after a move are lines")
            << "M0 0 10 0 10 10z" << QRectF(0, 0, 10, 10) << Points{{9, 1}} << Points{{1, 9}};
        // A leading relative move counts from the origin. The pairs after l are each relative to
        // the point before: (2,2), (5,2), (5,5).
        QTest::newRow("relative lines repeat")
            << "m2 2l3 0 0 3z" << QRectF(2, 2, 3, 3) << Points{{4.5, 2.5}} << Points{{2.5, 4.5}};
        // The close returns to (1,1), so m4 0 lands on (5,1) and the second square spans 5 to 7.
        // Counted from the last corner (1,3), it would sit two units lower.
        QTest::newRow("a relative move after a close starts from the closed start")
            << "M1 1h2v2H1zm4 0h2v2h-2z" << QRectF(1, 1, 6, 2) << Points{{2, 2}, {6, 2}}
            << Points{{4, 2}};
        // Radii 9 and 7.3 share the centre (12,12). The centre lies within both circles and stays
        // open, while (12,3.8), at distance 8.2, lies only within the outer one.
        QTest::newRow("a ring leaves its middle open")
            << "M3 12a9 9 0 1 1 18 0a9 9 0 1 1 -18 0zM4.7 12a7.3 7.3 0 1 1 14.6 0"
               "a7.3 7.3 0 1 1 -14.6 0z"
            << QRectF(3, 3, 18, 18) << Points{{12, 3.8}, {3.8, 12}} << Points{{12, 12}};
        QTest::newRow("an almost closed large arc is a whole circle below its start")
            << "M12 8a4 4 0 1 0 0.001 0z" << QRectF(8, 8, 8, 8) << Points{{12, 12}, {9, 12}}
            << Points{{12, 7}, {12, 17}};
        // The points are 10 apart, so a radius of 1 cannot reach; it grows to 5, and the half
        // circle rises to y = -5.
        QTest::newRow("radii too small grow to join the points")
            << "M0 0A1 1 0 0 1 10 0z" << QRectF(0, -5, 10, 5) << Points{{5, -4}} << Points{{5, 1}};
        QTest::newRow("the other sweep bends the other way")
            << "M0 0A5 5 0 0 0 10 0z" << QRectF(0, 0, 10, 5) << Points{{5, 4}} << Points{{5, -1}};
        // Turned by 90 degrees, the radius of 10 runs vertically. The points, 20 apart, span that
        // whole axis, leaving half an ellipse 5 wide.
        QTest::newRow("a rotated arc") << "M0 0A10 5 90 0 1 0 20z" << QRectF(0, 0, 5, 20)
                                       << Points{{4, 10}} << Points{{-1, 10}};
        // Each flag is a single character, so 1110 reads as the flags 1 and 1, then x = 10.
        QTest::newRow("flags touch the numbers after them")
            << "M0 0a5 5 0 1110 0z" << QRectF(0, -5, 10, 5) << Points{{5, -4}} << Points{{5, 1}};
        QTest::newRow("a zero radius is a line")
            << "M0 0a0 5 0 0 1 10 0v5h-10z" << QRectF(0, 0, 10, 5) << Points{{5, 2}}
            << Points{{5, -1}};
        // A second dot or a sign starts a new number: 1.5.5 is 1.5 and .5, and -.5-1e1 is -0.5 and
        // -10. No points are given, so only the bounds are checked.
        QTest::newRow("compact numbers")
            << "M1.5.5L-.5-1e1h-1E0z" << QRectF(-1.5, -10, 3, 10.5) << Points{} << Points{};
    }
    void outlines() {
        QFETCH(QString, data);
        QFETCH(QRectF, bounds);
        QFETCH(Points, inside);
        QFETCH(Points, outside);

        const QPainterPath path = parseSvgPathData(data);
        // The holes depend on this rule; under the winding rule a ring drawn in one direction
        // would be filled.
        QCOMPARE(path.fillRule(), Qt::OddEvenFill);
        QVERIFY2(nearRect(path.boundingRect(), bounds, 0.01),
                 qPrintable(QStringLiteral("bounds %1,%2 %3x%4")
                                .arg(path.boundingRect().x())
                                .arg(path.boundingRect().y())
                                .arg(path.boundingRect().width())
                                .arg(path.boundingRect().height())));
        for (const QPointF point : inside) {
            QVERIFY2(path.contains(point),
                     qPrintable(QStringLiteral("%1,%2 not filled").arg(point.x()).arg(point.y())));
        }
        for (const QPointF point : outside) {
            QVERIFY2(!path.contains(point),
                     qPrintable(QStringLiteral("%1,%2 filled").arg(point.x()).arg(point.y())));
        }
    }

    // The smooth curves take the reflection of the last control point, and only right after a
    // curve of their own kind.
    void smoothCurvesReflectTheLastControlPoint() {
        // The last control point (10,10) mirrored at the current point (10,0) gives (10,-10).
        // Elements 0 to 3 hold the move and first curve, 4 to 6 the second.
        const QPainterPath cubic = parseSvgPathData(u"M0 0C0 10 10 10 10 0S20 -10 20 0");
        QCOMPARE(cubic.elementCount(), 7);
        QVERIFY(near(cubic.elementAt(4), QPointF(10, -10)));
        QVERIFY(near(cubic.elementAt(6), QPointF(20, 0)));

        const QPainterPath quadratic = parseSvgPathData(u"M0 0Q5 10 10 0T20 0");
        // A quadratic curve is held as a cubic one: its first control point lies two thirds of
        // the way to the quadratic control point.
        QCOMPARE(quadratic.elementCount(), 7);
        // The control point (5,10) mirrored at (10,0) is (15,-10); two thirds of the way there
        // from (10,0) is about (13.33,-6.67).
        QVERIFY(near(quadratic.elementAt(4), QPointF(10 + 2.0 / 3.0 * 5, -2.0 / 3.0 * 10)));

        const QPainterPath afterLine = parseSvgPathData(u"M0 0L10 0S20 10 30 0");
        // After a line there is nothing to mirror, so the first control point falls on the current
        // point.
        QVERIFY(near(afterLine.elementAt(2), QPointF(10, 0)));
    }

    // Faulty data keeps what came before the fault; data without a first move draws nothing.
    void faultsKeepWhatCameBefore_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("elements");

        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks") << "  , " << 0;
        QTest::newRow("no first move") << "L1 1 2 2" << 0;
        QTest::newRow("a move without its y") << "M1" << 0;
        QTest::newRow("a line without its y") << "M0 0L5" << 1;
        // Reading stops at the fault for good: the valid L9 9 behind it adds nothing.
        QTest::newRow("an unknown command") << "M0 0L5 5X3 3L9 9" << 2;
        // Three elements: the move, the line to (5,0) and the line back that the close adds.
        QTest::newRow("a number where no command takes one") << "M0 0h5z 4" << 3;
        QTest::newRow("an arc flag that is not 0 or 1") << "M0 0L1 1a5 5 0 2 0 10 0" << 2;
        QTest::newRow("an exponent without digits ends the number") << "M0 0h1e" << 2;
        // The value overflows a double, so the whole line is dropped and only the move stays.
        QTest::newRow("a number too large") << "M0 0h1e999" << 1;
    }
    void faultsKeepWhatCameBefore() {
        QFETCH(QString, data);
        QFETCH(int, elements);
        QCOMPARE(parseSvgPathData(data).elementCount(), elements);
    }

    // After a close, the next drawing command starts a new piece at the closed piece's start.
    void drawingAfterACloseStartsAtTheClosedStart() {
        const QPainterPath path = parseSvgPathData(u"M1 1h2v2zl1 0");
        // Counting from the end keeps the check independent of the elements the close itself adds.
        const int last = path.elementCount() - 1;
        QVERIFY(path.elementAt(last - 1).isMoveTo());
        QVERIFY(near(path.elementAt(last - 1), QPointF(1, 1)));
        QVERIFY(near(path.elementAt(last), QPointF(2, 1)));
    }
};

// Painter paths are plain geometry, so no application object is needed.
QTEST_APPLESS_MAIN(TestSvgPathData)
#include "tst_svg_path_data.moc"
