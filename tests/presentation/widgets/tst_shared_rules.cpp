/*
 * Pins the boundary values of the window's width rules and the treatment of link addresses. The
 * width tests are driven by tables: a function ending in _data fills the rows, and the function of
 * the same name runs once for each row. The link tests call the static checks of AppLinks
 * directly, while opening goes through an instance built on a fake opener, whose record is then
 * compared.
 */
#include "presentation/app/window_rules.h"
#include "presentation/widgets/common/app_links.h"
#include "presentation/widgets/common/breakpoints.h"
#include "support/fake_platform.h"

#include <QtTest>

#include <limits>

class TestSharedRules : public QObject {
    Q_OBJECT

private slots:
    void layoutByWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("layout");
        QTest::newRow("599") << 599.0 << "phone";
        QTest::newRow("599.9") << 599.9 << "phone";
        QTest::newRow("600") << 600.0 << "tablet";
        QTest::newRow("899") << 899.0 << "tablet";
        QTest::newRow("900") << 900.0 << "desktop";
        QTest::newRow("unbounded") << std::numeric_limits<double>::infinity() << "desktop";
        // NaN is neither below nor above a limit, so the result hangs on how the comparisons are
        // written; the smallest layout is expected.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "phone";
    }

    void layoutByWidth() {
        QFETCH(double, width);
        QFETCH(QString, layout);
        QCOMPARE(Breakpoints::layoutFor(width), layout);
    }

    void contentWidthRule_data() {
        QTest::addColumn<double>("available");
        QTest::addColumn<double>("laidOut");
        QTest::addColumn<bool>("scrolls");
        // Below 320 the content is still laid out at 320 and has to scroll: 319 gives 320 and
        // true. At exactly 320 it fits, so nothing scrolls.
        QTest::newRow("319") << 319.0 << 320.0 << true;
        QTest::newRow("320") << 320.0 << 320.0 << false;
        QTest::newRow("0") << 0.0 << 320.0 << true;
        QTest::newRow("1200") << 1200.0 << 1200.0 << false;
    }

    void contentWidthRule() {
        QFETCH(double, available);
        QFETCH(double, laidOut);
        QFETCH(bool, scrolls);
        QCOMPARE(WindowRules::contentWidth(available), laidOut);
        QCOMPARE(WindowRules::scrollsSideways(available), scrolls);
    }

    void widthThatIsNotANumberIsLeftAlone() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN is not equal to itself under ==, hence the check with isnan.
        QVERIFY(std::isnan(WindowRules::contentWidth(nan)));
        QVERIFY(!WindowRules::scrollsSideways(nan));
    }

    void links() {
        QVERIFY(!AppLinks::has(QString()));
        QVERIFY(!AppLinks::has(QStringLiteral("  \t ")));
        QVERIFY(AppLinks::has(QStringLiteral(" https://example.org ")));
        // The build of the tests sets no link, so the settings show no support section.
        QVERIFY(!AppLinks::anySet());
        QVERIFY(AppLinks::isOpenable(QStringLiteral(" https://example.org/rate ")));
        QVERIFY(!AppLinks::isOpenable(QStringLiteral("not a link")));
        QVERIFY(!AppLinks::isOpenable(QString()));
    }

    void linksOpenThroughTheDesktopOpener() {
        const auto opener = std::make_shared<FakeDesktopOpener>();
        AppLinks links(opener);
        // The blanks around the address must be gone by the time it reaches the opener, as the
        // recorded URL below shows.
        QVERIFY(links.open(QStringLiteral(" https://example.org/privacy ")));
        QVERIFY(links.open(QStringLiteral("mailto:support@example.org")));
        // Not an absolute address: the desktop never sees it.
        QVERIFY(!links.open(QStringLiteral("relative/page")));
        QCOMPARE(opener->opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/privacy")),
                                              QUrl(QStringLiteral("mailto:support@example.org"))}));

        // A well-formed address still gives false when the opener itself reports failure.
        opener->opens = false;
        QVERIFY(!links.open(QStringLiteral("https://example.org/terms")));
    }
};

QTEST_MAIN(TestSharedRules)
#include "tst_shared_rules.moc"
