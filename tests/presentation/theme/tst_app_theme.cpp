#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/theme/app_theme.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

class TestAppTheme : public QObject {
    Q_OBJECT

private slots:
    void colours_data() {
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
        mode.setSystemDarkSource([] { return false; });
        AppTheme theme(&mode);
        QCOMPARE(theme.current(), AppTheme::lightTheme());

        QSignalSpy current(&theme, &AppTheme::currentChanged);
        QElapsedTimer clock;
        clock.start();
        mode.setDark();
        QVERIFY(theme.dark());
        QTRY_COMPARE_WITH_TIMEOUT(theme.current(), AppTheme::darkTheme(), 1000);
        QVERIFY(clock.elapsed() >= AppTheme::changeDuration() - 20);
        QVERIFY(current.count() > 2); // blended through in-between colours

        // Back to light in the middle of nothing: arrives again.
        mode.setLight();
        QTRY_COMPARE_WITH_TIMEOUT(theme.current(), AppTheme::lightTheme(), 1000);
    }

    void blendMixesEveryColour() {
        const ThemeData half = ThemeData::lerp(AppTheme::lightTheme(), AppTheme::darkTheme(), 0.5);
        QCOMPARE(half.scaffold, QColor(0x86, 0x86, 0x89));
        QCOMPARE(half.error, AppTheme::failure());
        QCOMPARE(ThemeData::lerp(AppTheme::lightTheme(), AppTheme::darkTheme(), 1.0),
                 AppTheme::darkTheme());
    }
};

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
