/*
 * Scans the QML sources for translation keys and looks each one up in the English texts, so a
 * misspelt key fails here with its file and name.
 */
#include "core/l10n/app_localizations.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Every text a view asks the translations for by name (Tr.someKey) exists; C++ readers use the
// getters, which the compiler checks.
class TestViewTexts : public QObject {
    Q_OBJECT

private slots:
    void everyKeyAViewReadsExists() {
        // The word boundary skips names that merely end in Tr; Tr.understood captures
        // "understood".
        const QRegularExpression read(QStringLiteral("\\bTr\\.([A-Za-z0-9_]+)"));
        const AppLocalizations en = AppLocalizations::of(QStringLiteral("en"));
        int files = 0;
        QDirIterator it(QStringLiteral(QB_SOURCE_DIR), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++files;
            const QString source = QString::fromUtf8(file.readAll());
            for (const auto& match : read.globalMatch(source)) {
                QVERIFY2(en.contains(match.captured(1)), qPrintable(QStringLiteral("%1: %2").arg(
                                                             file.fileName(), match.captured(1))));
            }
        }
        // With a wrong source directory the loop would never run and the test would pass without
        // having read a file.
        QVERIFY(files > 0);
    }
};

QTEST_APPLESS_MAIN(TestViewTexts)
#include "tst_view_texts.moc"
