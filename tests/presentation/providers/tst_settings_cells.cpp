#include "presentation/app/app_container.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/theme_mode_notifier.h"
#include "presentation/providers/translation_map.h"
#include "support/app/app_workspace.h"

#include <QSignalSpy>
#include <QtTest>

class TestSettingsCells : public QObject {
    Q_OBJECT

private slots:
    void startsInFrenchFollowingTheSystem() {
        AppWorkspace app;
        AppContainer& container = app.container;
        QVERIFY(container.languageNotifierProvider().state() == LanguageType::fr);
        // QLocale always resolves a territory; its language tag names the language alone.
        QCOMPARE(container.activeLocaleProvider().bcp47Name(), u"fr");
        QCOMPARE(container.trProvider().cancel(), u"Annuler");
        QVERIFY(container.themeModeProvider().state() == ThemeMode::system);
    }

    // One change of language reaches the locale, the texts and the QML map at once.
    void languageChangeReachesEveryReader() {
        AppWorkspace app;
        AppContainer& container = app.container;
        // Taken once, before any change: the later reads through this pointer show that the map is
        // updated in place, so a holder need not fetch it again.
        TranslationMap* map = &container.translationMapProvider();
        QSignalSpy locale(&container, &AppContainer::activeLocaleChanged);

        container.languageNotifierProvider().setState(LanguageType::en);
        QCOMPARE(locale.count(), 1);
        QCOMPARE(container.activeLocaleProvider().bcp47Name(), u"en");
        QCOMPARE(container.trProvider().cancel(), u"Cancel");
        QCOMPARE(map->value(QStringLiteral("cancel")).toString(), u"Cancel");

        container.languageNotifierProvider().setCode(QStringLiteral("it"));
        QCOMPARE(map->value(QStringLiteral("billOfQuantities")).toString(), u"Quillbrook");
        // What a QML binding reads: the map's property, not only its value table.
        QCOMPARE(map->property("cancel").toString(), u"Annulla");
        QCOMPARE(container.activeLocaleProvider().bcp47Name(), u"it");

        // A code that names no language is not a choice.
        container.languageNotifierProvider().setCode(QStringLiteral("de"));
        QVERIFY(container.languageNotifierProvider().state() == LanguageType::it);
        // One signal for "en" and one for "it"; the refused "de" added none.
        QCOMPARE(locale.count(), 2);
    }

    // The start language is French, so "Annuler" is the text from before the assignment.
    void viewsCannotOverwriteTexts() {
        AppWorkspace app;
        AppContainer& container = app.container;
        TranslationMap* map = &container.translationMapProvider();
        // What QML does on an assignment; the map keeps its text.
        map->setProperty("cancel", QStringLiteral("x"));
        QCOMPARE(map->value(QStringLiteral("cancel")).toString(), u"Annuler");
    }

    // The two "system" rows expect what the system says; the other two set the choice against it.
    // Light on a dark system must give false, which a notifier that still followed the system
    // would fail.
    void themeModeFollowsChoiceAndSystem_data() {
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("dark");
        QTest::newRow("system light") << false << "system" << false;
        QTest::newRow("system dark") << true << "system" << true;
        QTest::newRow("light on a dark system") << true << "light" << false;
        QTest::newRow("dark on a light system") << false << "dark" << true;
    }

    void themeModeFollowsChoiceAndSystem() {
        QFETCH(bool, systemDark);
        QFETCH(QString, mode);
        QFETCH(bool, dark);
        ThemeModeNotifier notifier;
        notifier.setSystemDarkSource([systemDark] { return systemDark; });
        // The "system" rows call no setter, so they also check that a new notifier follows the
        // system.
        if (mode == u"light") {
            notifier.setLight();
        } else if (mode == u"dark") {
            notifier.setDark();
        }
        QCOMPARE(notifier.modeName(), mode);
        QCOMPARE(notifier.isDark(), dark);
    }

    void systemAfterDarkFollowsTheSystemAgain() {
        bool systemDark = false;
        ThemeModeNotifier notifier;
        // Captured by reference, so the test can turn the system dark later by assigning the
        // variable.
        notifier.setSystemDarkSource([&systemDark] { return systemDark; });
        QSignalSpy darkChanged(&notifier, &ThemeModeNotifier::darkChanged);
        notifier.setDark();
        QVERIFY(notifier.isDark());
        notifier.setSystem();
        QVERIFY(!notifier.isDark());
        // Two changes so far: light to dark by setDark, then back to light because the system is
        // still light.
        QCOMPARE(darkChanged.count(), 2);

        // The platform palette turns dark while following the system.
        systemDark = true;
        // Assigning the variable signals nothing by itself; this call makes the notifier read the
        // source again and report the change.
        notifier.refreshSystemBrightness();
        QVERIFY(notifier.isDark());
        QCOMPARE(darkChanged.count(), 3);
        // The same choice again changes nothing.
        notifier.setSystem();
        QCOMPARE(darkChanged.count(), 3);
    }
};

QTEST_MAIN(TestSettingsCells)
#include "tst_settings_cells.moc"
