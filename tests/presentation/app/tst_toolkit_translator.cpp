/*
 * Applies locales through ToolkitTranslator and reads back, through QCoreApplication::translate, a
 * button text that belongs to Qt rather than to the program.
 */
#include "presentation/app/toolkit_translator.h"

#include <QCoreApplication>
#include <QtTest>

class TestToolkitTranslator : public QObject {
    Q_OBJECT

private slots:
    void toolkitTextsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("fr") << "fr"
                            << "Annuler";
        QTest::newRow("it") << "it"
                            << "Annulla";
        QTest::newRow("en") << "en"
                            << "Cancel";
    }

    void toolkitTextsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, cancel);
        ToolkitTranslator translator;
        QVERIFY(translator.apply(QLocale(language)));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
        // A default-constructed QLocale is the application's default, so apply() has to change
        // that as well as the texts.
        QCOMPARE(QLocale().bcp47Name(), language);
    }

    void switchingBackRemovesThePreviousTranslation() {
        ToolkitTranslator translator;
        translator.apply(QLocale(QStringLiteral("fr")));
        // English is also the source text, so a French translation left installed would show here
        // as "Annuler".
        translator.apply(QLocale(QStringLiteral("en")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel");
    }
};

QTEST_MAIN(TestToolkitTranslator)
#include "tst_toolkit_translator.moc"
