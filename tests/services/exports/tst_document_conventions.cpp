#include "core/errors/app_exceptions.h"
#include "services/exports/document_conventions.h"
#include "services/exports/document_writer.h"
#include "support/test_folder.h"

#include <QFile>
#include <QtTest>

namespace {
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestDocumentConventions : public QObject {
    Q_OBJECT

private slots:
    void fileStemKeepsAsciiWordsAndTurnsBlanksIntoUnderscores_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        QTest::newRow("legal client") << u"Société Générale S.A."_qs << u"Socit_Gnrale_SA"_qs;
        QTest::newRow("hyphenated") << u"Jean-Luc Dupont"_qs << u"JeanLuc_Dupont"_qs;
        QTest::newRow("two spaces") << u"A  B"_qs << u"A__B"_qs;
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("tab") << u"Client\tTab"_qs << u"Client_Tab"_qs;
        QTest::newRow("line break and no-break space")
            << QStringLiteral("Line\nBreak\u00A0X") << u"Line_Break_X"_qs;
        QTest::newRow("path signs") << u"../a/b\\c:d*e?f|g"_qs << u"abcdefg"_qs;
        QTest::newRow("control character") << QStringLiteral("\u0001x\u007F") << u"x"_qs;
        QTest::newRow("underscore and digits") << u"Lot_12 B"_qs << u"Lot_12_B"_qs;
        QTest::newRow("capped") << QString(200, u'a') << QString(80, u'a');
    }
    void fileStemKeepsAsciiWordsAndTurnsBlanksIntoUnderscores() {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QCOMPARE(DocumentConventions::fileStem(name), stem);
    }

    void namesFilesByClientAndLocalDate() {
        const QDate date(2025, 3, 5);
        QCOMPARE(DocumentConventions::dateSuffix(date), u"20250305"_qs);
        QCOMPARE(DocumentConventions::dateSuffix(QDate(987, 11, 30)), u"9871130"_qs);
        QCOMPARE(DocumentConventions::documentDate(date), u"05/03/2025"_qs);
        QCOMPARE(DocumentConventions::documentDate(QDate(987, 11, 30)), u"30/11/987"_qs);
        QCOMPARE(DocumentConventions::takeoffPdfFileName(u"Société Générale S.A."_qs, date),
                 u"Quillbrook_Socit_Gnrale_SA_20250305.pdf"_qs);
        QCOMPARE(DocumentConventions::takeoffPdfFileName(QString(), date),
                 u"Quillbrook__20250305.pdf"_qs);
        QCOMPARE(DocumentConventions::summaryPdfFileName(u"Client\tTab"_qs, date),
                 u"Summary_Client_Tab_20250305.pdf"_qs);
        QCOMPARE(DocumentConventions::workbookFileName(u"Dupont"_qs, date),
                 u"BoQ_Dupont_20250305.xlsx"_qs);
        QCOMPARE(DocumentConventions::takeoffWorkbookFileName(u"Jean-Luc Dupont"_qs, date),
                 u"Quillbrook_JeanLuc_Dupont_20250305.xlsx"_qs);

        const FixedAppFolders folders(u"/home/u/Documents/"_qs, u"/tmp"_qs);
        QCOMPARE(DocumentConventions::documentsFilePath(folders, u"a.pdf"_qs),
                 u"/home/u/Documents/a.pdf"_qs);
        QCOMPARE(DocumentConventions::temporaryFilePath(folders, u"a.xlsx"_qs), u"/tmp/a.xlsx"_qs);
    }

    void picksCategoryKeys() {
        QCOMPARE(DocumentConventions::categoryCodeKey(CategoryType::demolition),
                 u"exportCatDem"_qs);
        QCOMPARE(DocumentConventions::categoryCodeKey(CategoryType::newConstruction),
                 u"exportCatNew"_qs);
        QCOMPARE(DocumentConventions::categoryCodeKey(CategoryType::customNote),
                 u"exportCatNote"_qs);
        QCOMPARE(DocumentConventions::categoryLabelKey(CategoryType::demolition),
                 u"catDemolition"_qs);
        QCOMPARE(DocumentConventions::categoryLabelKey(CategoryType::newConstruction),
                 u"catNewConstruction"_qs);
        QCOMPARE(DocumentConventions::categoryLabelKey(CategoryType::customNote),
                 u"catCustomNote"_qs);
        const AppLocalizations fr = AppLocalizations::of(u"fr"_qs);
        const AppLocalizations en = AppLocalizations::of(u"en"_qs);
        QCOMPARE(DocumentConventions::categoryCode(CategoryType::demolition, fr), u"DÉM"_qs);
        QCOMPARE(DocumentConventions::categoryCode(CategoryType::newConstruction, en), u"NEW"_qs);
        QCOMPARE(DocumentConventions::categoryCode(CategoryType::customNote, en), u"NOTE"_qs);
        QCOMPARE(DocumentConventions::categoryLabel(CategoryType::newConstruction, en),
                 u"New Construction"_qs);
        QCOMPARE(en.lookup(DocumentConventions::categoryHeaderKey()), u"Custom Note"_qs);
    }

    void reportsSizeInKilobytesWithOneDecimal() {
        QCOMPARE(DocumentConventions::kilobytes(12345), u"12.1"_qs);
        QCOMPARE(DocumentConventions::kilobytes(0), u"0.0"_qs);
        QCOMPARE(DocumentConventions::kilobytes(1024 * 1024 * 3 + 512), u"3072.5"_qs);
        const AppLocalizations fr = AppLocalizations::of(u"fr"_qs);
        QCOMPARE(DocumentConventions::savedPdfMessage(fr, 12345, u"Quillbrook_A_20250305.pdf"_qs),
                 u"PDF généré (12.1 Ko): Quillbrook_A_20250305.pdf"_qs);
        QCOMPARE(
            DocumentConventions::pdfFailedMessage(AppLocalizations::of(u"en"_qs), u"disk full"_qs),
            u"PDF export failed: disk full"_qs);
    }

    void writerReplacesTheFileAndCreatesItsFolder() {
        TestFolder folder;
        const QString path = DocumentConventions::documentsFilePath(
            *folder.folders(), DocumentConventions::takeoffPdfFileName(u"A"_qs, QDate(2025, 3, 5)));
        DocumentWriter::write(path, "first document");
        DocumentWriter::write(path, "second");
        QCOMPARE(readAll(path), QByteArray("second"));
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);
    }

    void writerFailureLeavesTheOldFile() {
        TestFolder folder;
        const QString blocker = folder.filePath(u"not-a-folder"_qs);
        DocumentWriter::write(blocker, "kept");
        QVERIFY_THROWS_EXCEPTION(AppException, DocumentWriter::write(blocker + u"/x.pdf"_qs, "x"));
        // A folder standing where the file should be cannot be replaced.
        const QString dirPath = folder.filePath(u"taken.pdf"_qs);
        QDir().mkpath(dirPath);
        try {
            DocumentWriter::write(dirPath, "x");
            QFAIL("writing over a folder succeeded");
        } catch (const AppException& error) {
            QCOMPARE(error.message(), u"Failed to write document"_qs);
            QVERIFY(error.details().has_value());
        }
        QCOMPARE(readAll(blocker), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestDocumentConventions)
#include "tst_document_conventions.moc"
