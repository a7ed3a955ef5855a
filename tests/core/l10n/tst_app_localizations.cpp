/*
 * Checks the translated texts of AppLocalizations in English, French and Italian. Some tests pin
 * exact wordings and the fallback for unknown languages and keys. Others walk the whole key list
 * and hold every text to a common rule, such as matching placeholders, paired count forms or
 * spacing before punctuation. Each test builds its own AppLocalizations from a language code, so
 * they share no state and can run in any order.
 */
#include "core/l10n/app_localizations.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
// Builds the failure message of the key loops, since a failed check inside a loop would otherwise
// not tell which key broke it. The detail is a language code or the offending text.
QString where(const QString& key, const QString& detail) {
    return QStringLiteral("%1 (%2)").arg(key, detail);
}
} // namespace

class TestAppLocalizations : public QObject {
    Q_OBJECT

private slots:
    void everyKeyHasATextInEveryLanguage() {
        const QStringList& keys = AppLocalizations::keys();
        // The count is pinned, so adding or removing a key means changing this number too. The set
        // comparison on the next line fails when a key is listed twice.
        QCOMPARE(keys.size(), 408);
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
        for (const char* code : {"en", "fr", "it"}) {
            const AppLocalizations tr = AppLocalizations::of(QString::fromLatin1(code));
            for (const QString& key : keys) {
                QVERIFY2(tr.contains(key), qPrintable(where(key, code)));
                // A text made of blanks alone counts as missing, hence the trim.
                QVERIFY2(!tr.lookup(key).trimmed().isEmpty(), qPrintable(where(key, code)));
            }
        }
    }

    void languageCodesAreComparedExactly_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("billOfQuantities");
        QTest::newRow("en") << "en"
                            << "Bill of Quantities";
        QTest::newRow("fr") << "fr"
                            << "Devis Quantitatif";
        QTest::newRow("it") << "it"
                            << "Quillbrook";
        // This row and the two after it expect the English text: an unknown code, a known code in
        // upper case and an empty code all fall back to English.
        QTest::newRow("unknown language") << "de"
                                          << "Bill of Quantities";
        QTest::newRow("upper case") << "FR"
                                    << "Bill of Quantities";
        QTest::newRow("empty") << ""
                               << "Bill of Quantities";
    }

    void languageCodesAreComparedExactly() {
        QFETCH(QString, code);
        QFETCH(QString, billOfQuantities);
        const AppLocalizations tr = AppLocalizations::of(code);
        QCOMPARE(tr.billOfQuantities(), billOfQuantities);
        QCOMPARE(tr.quillbrook(), u"Quillbrook");
    }

    void missingKeyShowsInBrackets() {
        for (const char* code : {"en", "fr", "it", "xx"}) {
            const AppLocalizations tr = AppLocalizations::of(QString::fromLatin1(code));
            QCOMPARE(tr.lookup(u"noSuchKey"), u"[noSuchKey]");
            // Keys are matched by exact case: a getter named cancel exists, but "Cancel" is not a
            // key and comes back in brackets. The code "xx" shows that the language fallback does
            // not change this.
            QCOMPARE(tr.lookup(u"Cancel"), u"[Cancel]");
            QVERIFY(!tr.contains(u"noSuchKey"));
        }
    }

    void gettersReadTheirKeys() {
        const AppLocalizations fr = AppLocalizations::of(QStringLiteral("fr"));
        // The getters authEmail and authPassword read keys with shorter names, so they are
        // compared with a direct lookup instead of a fixed French text.
        QCOMPARE(fr.authEmail(), fr.lookup(u"email"));
        QCOMPARE(fr.authPassword(), fr.lookup(u"password"));
        QCOMPARE(fr.deleteText(), u"Supprimer");
        QCOMPARE(fr.cancel(), u"Annuler");
        QCOMPARE(fr.appTitle(), u"Quillbrook Professionnel");
        QCOMPARE(AppLocalizations::of(QStringLiteral("it")).exportDocTitle(),
                 u"QUILLBROOK ESTIMATIVO");
    }

    void placeholdersAreReplacedInOrder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << "en"
                            << "Remove \"#12 Wall {order}\" from the computation?";
        QTest::newRow("fr") << "fr"
                            << "Retirer « #12 Wall {order} » du calcul ?";
        QTest::newRow("it") << "it"
                            << "Rimuovere «#12 Wall {order}» dal calcolo?";
    }

    // The order number goes in first, so a description that happens to hold a placeholder is
    // shown as typed.
    void placeholdersAreReplacedInOrder() {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const AppLocalizations tr = AppLocalizations::of(code);
        // Replacements run in list order. "{order}" becomes 12 first, then "{desc}" becomes "Wall
        // {order}" and is not scanned again. With the pairs swapped, the result would read "#12
        // Wall 12".
        QCOMPARE(AppLocalizations::fill(tr.deleteRowConfirm(),
                                        {{u"{order}", QStringLiteral("12")},
                                         {u"{desc}", QStringLiteral("Wall {order}")}}),
                 expected);
    }

    void everyLanguageKeepsThePlaceholders() {
        const QRegularExpression placeholder(QStringLiteral("\\{[a-z]+\\}"));
        const AppLocalizations en = AppLocalizations::of(QStringLiteral("en"));
        for (const char* code : {"fr", "it"}) {
            const AppLocalizations tr = AppLocalizations::of(QString::fromLatin1(code));
            for (const QString& key : AppLocalizations::keys()) {
                // Lists rather than sets, so a placeholder used twice in English must appear twice
                // in the translation as well. They are sorted before comparing because word order
                // differs between languages.
                QStringList expected, actual;
                for (const auto& m : placeholder.globalMatch(en.lookup(key))) {
                    expected << m.captured();
                }
                for (const auto& m : placeholder.globalMatch(tr.lookup(key))) {
                    actual << m.captured();
                }
                expected.sort();
                actual.sort();
                QVERIFY2(actual == expected, qPrintable(where(key, code)));
            }
        }
    }

    // A count's two forms come as a pair: a lone one would show "[key]" for the other numbers.
    void everyCountHasBothForms() {
        const QStringList& keys = AppLocalizations::keys();
        const QString one = QStringLiteral("One");
        const QString many = QStringLiteral("Many");
        for (const QString& key : keys) {
            // Each pair is tried in both directions, so a lone form is found whichever one is
            // present. A key such as "itemOne" loses its last three letters and must have
            // "itemMany" beside it. The match is case-sensitive, so a key ending in "phone" is not
            // taken for a count.
            for (const auto& [form, twin] : {std::pair{one, many}, std::pair{many, one}}) {
                if (key.endsWith(form)) {
                    QVERIFY2(keys.contains(key.chopped(form.size()) + twin), qPrintable(key));
                }
            }
        }
    }

    void punctuationFollowsEachLanguage() {
        // Matches a mark with anything but a plain space before it, so French "Annuler ?" passes
        // and "Annuler?" fails. A mark that opens the text is not matched, because one character
        // must precede it.
        const QRegularExpression frenchTight(QStringLiteral("[^ ][?!:]"));
        const QRegularExpression spaced(QStringLiteral(" [?!:]"));
        for (const QString& key : AppLocalizations::keys()) {
            const QString fr = AppLocalizations::of(QStringLiteral("fr")).lookup(key);
            // The space before a French mark has to be an ordinary one. Both no-break spaces are
            // refused anywhere in the text.
            QVERIFY2(!fr.contains(QChar(0x00A0)) && !fr.contains(QChar(0x202F)), qPrintable(key));
            // The one French text allowed a tight colon. The check after the loop pins its
            // opening, "Formats:", so the exemption keeps a reason to exist.
            if (key != u"importFormats") {
                QVERIFY2(!frenchTight.match(fr).hasMatch(), qPrintable(where(key, fr)));
            }
            for (const char* code : {"en", "it"}) {
                const QString text = AppLocalizations::of(QString::fromLatin1(code)).lookup(key);
                QVERIFY2(!spaced.match(text).hasMatch(), qPrintable(where(key, text)));
            }
        }
        QVERIFY(AppLocalizations::of(QStringLiteral("fr")).importFormats().startsWith(u"Formats:"));
    }

    // Confirming the variants' reset deletes the baseline's records, approvals and new prices
    // with them, for good: the question says so in each language.
    void resetQuestionSaysWhatIsLost_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("en") << u"en"_qs
                            << QStringList{u"baseline"_qs, u"approvals"_qs, u"new prices"_qs,
                                           u"deleted"_qs, u"cannot be undone"_qs};
        QTest::newRow("fr") << u"fr"_qs
                            << QStringList{u"baseline"_qs, u"approbations"_qs, u"nouveaux prix"_qs,
                                           u"supprimés"_qs, u"irréversible"_qs};
        QTest::newRow("it") << u"it"_qs
                            << QStringList{u"baseline"_qs, u"approvazioni"_qs, u"nuovi prezzi"_qs,
                                           u"eliminati"_qs, u"non può essere annullata"_qs};
    }
    void resetQuestionSaysWhatIsLost() {
        QFETCH(QString, code);
        QFETCH(QStringList, words);
        const QString question = AppLocalizations::of(code).resetBaselineConfirm();
        for (const QString& word : words) {
            // The words are searched as substrings in any case, so the sentence may be reworded or
            // start with one of them as long as each is still there.
            QVERIFY2(question.contains(word, Qt::CaseInsensitive),
                     qPrintable(where(code, question)));
        }
    }

    void hintHasExactlyOneLineBreak() {
        for (const char* code : {"en", "fr", "it"}) {
            const QString hint =
                AppLocalizations::of(QString::fromLatin1(code)).noComputationRowsHint();
            QCOMPARE(hint.count(u'\n'), 1);
        }
        // The other keys are checked in English only. A line break in another French or Italian
        // text would not fail here.
        for (const QString& key : AppLocalizations::keys()) {
            if (key != u"noComputationRowsHint") {
                QVERIFY2(!AppLocalizations::of(QStringLiteral("en")).lookup(key).contains(u'\n'),
                         qPrintable(key));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
