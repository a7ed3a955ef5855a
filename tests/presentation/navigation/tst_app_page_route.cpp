/*
 * Checks the transition values of AppPageRoute and the Easing functions as plain arithmetic, with
 * no application object or window. Each test builds routes from the static factories and samples
 * opacity, offset and scale at a progress between 0 and 1; times in milliseconds become progress
 * by dividing by the route's duration. A slot ending in _data fills the table that the slot of the
 * same name reads, one run per row. The tests share no state.
 */
#include "presentation/navigation/app_page_route.h"

#include <QtTest>

using Kind = AppPageRoute::TransitionType;

class TestAppPageRoute : public QObject {
    Q_OBJECT

private slots:
    void namedRoutes_data() {
        QTest::addColumn<AppPageRoute>("route");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("fullscreenDialog");
        QTest::newRow("forward") << AppPageRoute::forward() << int(Kind::fadeSlide) << 300 << false;
        QTest::newRow("slideRight")
            << AppPageRoute::slideRight() << int(Kind::slideRight) << 300 << false;
        QTest::newRow("home") << AppPageRoute::home() << int(Kind::fadeThrough) << 350 << false;
        QTest::newRow("slideUp") << AppPageRoute::slideUp() << int(Kind::slideUp) << 300 << true;
        QTest::newRow("scaleReveal")
            << AppPageRoute::scaleReveal() << int(Kind::scaleReveal) << 400 << false;
    }

    void namedRoutes() {
        QFETCH(AppPageRoute, route);
        QFETCH(int, kind);
        QFETCH(int, duration);
        QFETCH(bool, fullscreenDialog);
        QCOMPARE(int(route.kind), kind);
        QCOMPARE(route.forwardDuration, duration);
        QCOMPARE(route.fullscreenDialog, fullscreenDialog);
        // The way back takes 250 ms for each of these routes, even where the way in takes 350 or
        // 400, so it is no table column.
        QCOMPARE(route.reverseDuration(), 250);
        // Every kind starts off its resting place and ends exactly on it.
        QCOMPARE(route.opacityAt(1.0), 1.0);
        QCOMPARE(route.offsetAt(1.0), QPointF(0, 0));
        QCOMPARE(route.scaleAt(1.0), 1.0);
        // QCOMPARE is relative for doubles, so against 0.0 only an exact zero passes.
        QCOMPARE(route.opacityAt(0.0), 0.0);
        // Either property may carry the movement: forward passes by its offset of 0.04, home by
        // its scale of 0.96.
        QVERIFY(route.offsetAt(0.0) != QPointF(0, 0) || route.scaleAt(0.0) < 1.0);
    }

    void startingPlaces() {
        QCOMPARE(AppPageRoute::forward().offsetAt(0), QPointF(0, 0.04));
        QCOMPARE(AppPageRoute::slideRight().offsetAt(0), QPointF(0.15, 0));
        QCOMPARE(AppPageRoute::slideUp().offsetAt(0), QPointF(0, 0.15));
        QCOMPARE(AppPageRoute::home().scaleAt(0), 0.96);
        QCOMPARE(AppPageRoute::scaleReveal().scaleAt(0), 0.92);
    }

    // Opaque from 262.5 ms of 350 on, while the scale still grows until the end.
    void fadeThroughIsOpaqueBeforeItsScaleArrives() {
        const AppPageRoute home = AppPageRoute::home();
        // 261 / 350 is about 0.746, just short of the 0.75 at which the fade ends.
        QVERIFY(home.opacityAt(261.0 / 350) < 1.0);
        QCOMPARE(home.opacityAt(262.5 / 350), 1.0);
        QCOMPARE(home.opacityAt(300.0 / 350), 1.0);
        QVERIFY(home.scaleAt(340.0 / 350) < 1.0);
        QVERIFY(home.scaleAt(300.0 / 350) > home.scaleAt(200.0 / 350));
    }

    void scaleRevealFadesInOverItsFirstSixtyPercent() {
        const AppPageRoute route = AppPageRoute::scaleReveal();
        QVERIFY(route.opacityAt(0.59) < 1.0);
        QCOMPARE(route.opacityAt(0.6), 1.0);
        QVERIFY(route.scaleAt(0.9) < 1.0);
    }

    void easingCurves_data() {
        QTest::addColumn<int>("curve");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("expected");
        // Reference points of the cubic Béziers, solved numerically from their control points.
        QTest::newRow("easeOutCubic mid") << 1 << 0.5 << 0.8751;
        QTest::newRow("easeOut mid") << 0 << 0.5 << 0.6846;
        QTest::newRow("easeOutExpo mid") << 2 << 0.5 << 0.9778;
        QTest::newRow("clamped below") << 1 << -1.0 << 0.0;
        QTest::newRow("clamped above") << 2 << 2.0 << 1.0;
    }

    void easingCurves() {
        QFETCH(int, curve);
        QFETCH(double, t);
        QFETCH(double, expected);
        double (*const curves[])(double) = {Easing::easeOut, Easing::easeOutCubic,
                                            Easing::easeOutExpo};
        // The expected values are rounded to four digits, hence a tolerance. At 0.002 it still
        // tells the curves apart, whose midpoints lie at least 0.1 from each other.
        QVERIFY2(std::abs(curves[curve](t) - expected) < 0.002,
                 qPrintable(QString::number(curves[curve](t))));
    }
};

QTEST_APPLESS_MAIN(TestAppPageRoute)
#include "tst_app_page_route.moc"
