/*
 * Checks how the text of a storage failure is sorted into a cause, and how that cause is worded
 * for the user. The first test feeds failure texts to storeFailureCause. The second passes one
 * failure of each kind to storeFailureText in three languages, then does the same with a thrown
 * exception instead of a text. The inputs have the form AppException gives its text,
 * "AppException: message (details)", or are fragments of it.
 */
#include "core/errors/app_exceptions.h"
#include "core/l10n/store_failure_text.h"

#include <QtTest>

// Lets the enumeration be used as a column type by addColumn and QFETCH.
Q_DECLARE_METATYPE(StoreFailureCause)

// A failure of the store read for its cause and told in the user's language.
class TestStoreFailureText : public QObject {
    Q_OBJECT

private slots:
    // A busy file or a full disk decides the cause whatever the operation was. Otherwise a failed
    // load or check counts as notRead, and the rest as notSaved.
    void causeOfAFailure_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<StoreFailureCause>("cause");
        QTest::newRow("file held by another program")
            << u"AppException: Failed to insert computation row (database is locked)"_qs
            << StoreFailureCause::fileBusy;
        // The operation is a load, yet the lock wins over notRead. A classifier that looked at the
        // verb first would fail this row.
        QTest::newRow("a table held") << u"AppException: Failed to load computation rows "
                                         "(database table is locked)"_qs
                                      << StoreFailureCause::fileBusy;
        QTest::newRow("disk full") << u"AppException: Failed to update computation row "
                                      "(database or disk is full)"_qs
                                   << StoreFailureCause::diskFull;
        // The telling words sit inside a second AppException text, so they have to be found at any
        // depth of nesting.
        QTest::newRow("disk full, wrapped twice")
            << u"AppException: Failed to insert computation row (AppException: Failed to get "
               "next order number (database or disk is full))"_qs
            << StoreFailureCause::diskFull;
        QTest::newRow("no room for a file")
            << u"AppException: Failed to copy the photo (No space left on device)"_qs
            << StoreFailureCause::diskFull;
        QTest::newRow("a read") << u"AppException: Failed to load computation rows "
                                   "(disk I/O error)"_qs
                                << StoreFailureCause::notRead;
        QTest::newRow("a check") << u"AppException: Failed to check for pending draft "
                                    "(unable to open database file)"_qs
                                 << StoreFailureCause::notRead;
        QTest::newRow("a refused change")
            << u"AppException: Failed to batch-update computation rows (constraint failed)"_qs
            << StoreFailureCause::notSaved;
        // With no recognised words, and even with an empty text, the cause falls back to notSaved.
        QTest::newRow("no cause") << u"AppException: The value is too large"_qs
                                  << StoreFailureCause::notSaved;
        QTest::newRow("nothing said") << QString() << StoreFailureCause::notSaved;
    }
    void causeOfAFailure() {
        QFETCH(QString, failure);
        QFETCH(StoreFailureCause, cause);
        QVERIFY(storeFailureCause(failure) == cause);
    }

    // Each cause has its own sentence in each language, without the technical text.
    void textInEachLanguage() {
        const QString locked =
            u"AppException: Failed to insert computation row (database is locked)"_qs;
        QCOMPARE(storeFailureText(AppLocalizations::of(u"fr"_qs), locked),
                 u"Le fichier de données est utilisé par un autre programme : fermez ce "
                 "programme et réessayez."_qs);
        // One failure for each cause, in the order fileBusy, diskFull, notRead, notSaved. The
        // uniqueness check below relies on no two of them sharing a cause.
        const QStringList failures{locked, u"(database or disk is full)"_qs,
                                   u"Failed to load computation rows"_qs, u"constraint failed"_qs};
        for (const char* code : {"en", "fr", "it"}) {
            const AppLocalizations tr = AppLocalizations::of(QString::fromLatin1(code));
            QStringList texts;
            for (const QString& failure : failures) {
                const QString text = storeFailureText(tr, failure);
                // A leading bracket would mean that the sentence's key is missing from the
                // translations. The other two conditions catch technical wording carried over from
                // the failure.
                QVERIFY2(!text.startsWith(u'[') && !text.contains(u"AppException"_qs) &&
                             !text.contains(u"locked"_qs),
                         qPrintable(text));
                // Collects the sentences of one language and refuses a repeat, so two causes
                // cannot share a wording.
                QVERIFY(!texts.contains(text));
                texts.append(text);
            }
        }
        // Covers the overload that takes an exception pointer. Here the cause lies in the
        // exception's details, and the shorter "disk is full" is enough to recognise it.
        const std::exception_ptr thrown = std::make_exception_ptr(
            AppDatabaseException(u"Failed to delete computation row"_qs, u"disk is full"_qs));
        QCOMPARE(storeFailureText(AppLocalizations::of(u"en"_qs), thrown),
                 u"The disk is full: the change could not be saved. Free some space and try "
                 "again."_qs);
    }
};

QTEST_GUILESS_MAIN(TestStoreFailureText)
#include "tst_store_failure_text.moc"
