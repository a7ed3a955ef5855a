/*
 * Checks the colours and decorations of both themes, the timed blend from one theme to the other,
 * and the contrast arithmetic that keeps text readable on a fill. Much of it calls static
 * functions of AppTheme and ThemeData and compares the results with fixed values. The switching
 * test instead drives a live AppTheme through a ThemeModeNotifier and watches current() move, so
 * it depends on the event loop and on real time. The data slots feed the slots named like them,
 * row by row.
 */
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

class TestAppTheme : public QObject {
    Q_OBJECT

private slots:
    void colours_data() {
        // The role is the name of a ThemeData property, looked up at run time, so it must match
        // the property's spelling. The colours are written 0xAARRGGBB: the tooltip's 0xE6 is an
        // alpha of 230 out of 255.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QRgb>("light");
        QTest::addColumn<QRgb>("dark");
        QTest::newRow("scaffold") << "scaffold" << 0xFFFAFAFAu << 0xFF121218u;
        QTest::newRow("surface") << "surface" << 0xFFFFFFFFu << 0xFF1E1E2Au;
        QTest::newRow("border") << "border" << 0xFFE5E7EBu << 0xFF363648u;
        QTest::newRow("strongText") << "strongText" << 0xFF1A1A2Eu << 0xFFE8E8EEu;
        QTest::newRow("appBarBackground") << "appBarBackground" << 0xFFFFFFFFu << 0xFF0D1B2Au;
        QTest::newRow("appBarForeground") << "appBarForeground" << 0xFF1A1A2Eu << 0xFFFFFFFFu;
        QTest::newRow("fieldLabel") << "fieldLabel" << 0xFF4B5563u << 0xFFB4B4C4u;
        QTest::newRow("fieldHint") << "fieldHint" << 0xFF5B6270u << 0xFF9A9AAEu;
        QTest::newRow("fieldFill") << "fieldFill" << 0xFFF9FAFBu << 0xFF252535u;
        QTest::newRow("divider") << "divider" << 0xFFF3F4F6u << 0xFF2A2A3Au;
        QTest::newRow("tooltipBackground") << "tooltipBackground" << 0xE61A1A2Eu << 0xE6E8E8EEu;
        QTest::newRow("tooltipText") << "tooltipText" << 0xFFFFFFFFu << 0xFF121218u;
        QTest::newRow("focusedBorder") << "focusedBorder" << 0xFF1565C0u << 0xFF1565C0u;
        QTest::newRow("error") << "error" << 0xFFD32F2Fu << 0xFFD32F2Fu;
    }

    void colours() {
        QFETCH(QString, role);
        QFETCH(QRgb, light);
        QFETCH(QRgb, dark);
        // Reads the property by name through the gadget's meta-object, so one slot serves all
        // roles. An unknown name gives an invalid property and then an invalid colour, which
        // matches no row, so a renamed property fails here rather than passing unnoticed.
        const auto read = [&role](const ThemeData& theme) {
            const QMetaObject& meta = ThemeData::staticMetaObject;
            const QMetaProperty property = meta.property(meta.indexOfProperty(qPrintable(role)));
            return property.readOnGadget(&theme).value<QColor>().rgba();
        };
        QCOMPARE(read(AppTheme::lightTheme()), light);
        QCOMPARE(read(AppTheme::darkTheme()), dark);
    }

    void decorationsDoNotDependOnBrightness() {
        const BoxDecoration section = AppTheme::sectionDecoration();
        // Fill and border are the light theme's scaffold and border from colours_data, the border
        // at alpha 0x80, about half.
        QCOMPARE(section.color.rgba(), 0xFFFAFAFAu);
        QCOMPARE(section.borderColor.rgba(), 0x80E5E7EBu);
        QCOMPARE(section.borderWidth, 1.0);
        QCOMPARE(section.radius, 8.0);
        QCOMPARE(
            AppTheme::sectionDecoration(std::optional(QColor::fromRgba(0xFFE3F2FD))).color.rgba(),
            0xFFE3F2FDu);
        QCOMPARE(AppTheme::shadowSm().size(), 1);
        QCOMPARE(AppTheme::shadowSm().first().color.rgba(), 0x0A000000u);
        QCOMPARE(AppTheme::shadowSm().first().offsetY, 1.0);
        QCOMPARE(AppTheme::shadowMd().first().offsetY, 2.0);
        QCOMPARE(AppTheme::shadowMd().first().blurRadius, 8.0);
    }

    // The colours on screen blend to the new theme and arrive within the 200 ms change.
    void switchBlendsWithinTheChangeDuration() {
        ThemeModeNotifier mode;
        // Fixes the system's answer to light, so that the starting theme does not depend on the
        // machine running the test.
        mode.setSystemDarkSource([] { return false; });
        AppTheme theme(&mode);
        QCOMPARE(theme.current(), AppTheme::lightTheme());

        QSignalSpy current(&theme, &AppTheme::currentChanged);
        QElapsedTimer clock;
        clock.start();
        mode.setDark();
        // The mode changes at once, while current() is still on its way to the dark colours.
        QVERIFY(theme.dark());
        // The macro runs the event loop while it polls, which lets the blend advance; 1000 ms is a
        // generous ceiling for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(theme.current(), AppTheme::darkTheme(), 1000);
        // The lower bound shows that the colours did not jump. The 20 ms are slack for timers that
        // fire early: a 200 ms change must take at least 180 ms.
        QVERIFY(clock.elapsed() >= AppTheme::changeDuration() - 20);
        QVERIFY(current.count() > 2); // blended through in-between colours

        // Back to light in the middle of nothing: arrives again.
        mode.setLight();
        QTRY_COMPARE_WITH_TIMEOUT(theme.current(), AppTheme::lightTheme(), 1000);
    }

    void blendMixesEveryColour() {
        const ThemeData half = ThemeData::lerp(AppTheme::lightTheme(), AppTheme::darkTheme(), 0.5);
        // Halfway per channel: red and green (0xFA + 0x12) / 2 = (250 + 18) / 2 = 134 = 0x86, blue
        // (250 + 24) / 2 = 137 = 0x89. The error colour is the same in both themes, so blending
        // leaves it alone.
        QCOMPARE(half.scaffold, QColor(0x86, 0x86, 0x89));
        QCOMPARE(half.error, AppTheme::failure());
        QCOMPARE(ThemeData::lerp(AppTheme::lightTheme(), AppTheme::darkTheme(), 1.0),
                 AppTheme::darkTheme());
    }

    // The contrast ratio's fixed points, and inks made legible on light and dark fills: each
    // reaches 4.5:1 in its own hue, and an ink that already reads is kept.
    void legibleInks_data() {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        // By the WCAG formula this teal reaches about 4.3:1 on white, just short of 4.5:1, so it
        // must be changed; the dark blue of the last row has about 8.6:1 and stays.
        QTest::newRow("teal on white") << QColor(0x00897B) << QColor(Qt::white) << false;
        QTest::newRow("light blue on its tint") << QColor(0x42A5F5) << QColor(0xECF6FE) << false;
        QTest::newRow("grey on the dark surface") << QColor(0x6B7280) << QColor(0x1E1E2A) << false;
        QTest::newRow("red on the dark surface") << QColor(0xD32F2F) << QColor(0x1E1E2A) << false;
        QTest::newRow("dark blue on white") << QColor(0x0D47A1) << QColor(Qt::white) << true;
    }
    void legibleInks() {
        QFETCH(QColor, ink);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const QColor legible = AppTheme::legible(ink, background);
        QVERIFY(AppTheme::contrast(legible, background) >= AppTheme::minimumTextContrast());
        if (kept) {
            QCOMPARE(legible.rgb(), ink.rgb());
        } else {
            // Hues are in degrees; two of them allow for rounding to whole channel values. The
            // inks that change all have a hue, even the grey, a bluish one near 220, since
            // hslHue() gives -1 for a pure grey.
            QVERIFY(std::abs(legible.hslHue() - ink.hslHue()) <= 2);
        }
    }

    void contrastAndTextOnFills() {
        // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black and white, and 1 for a
        // colour on itself.
        QCOMPARE(AppTheme::contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(AppTheme::contrast(QColor(0x777777), QColor(0x777777)), 1.0);
        // The confirm buttons' fills carry white; a light fill carries near-black.
        QCOMPARE(AppTheme::textOn(AppTheme::failure()), QColor(Qt::white));
        QCOMPARE(AppTheme::textOn(AppTheme::seed()), QColor(Qt::white));
        // White would reach about 2.6:1 on this blue, the near-black about 6.7:1.
        QCOMPARE(AppTheme::textOn(QColor(0x42A5F5)), QColor::fromRgba(0xFF111827));
    }
};

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
