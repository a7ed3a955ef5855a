/*
 * Checks how exported documents are named, labelled and written to disk. The first cases hand
 * fixed names, dates and languages to DocumentConventions and compare the exact text that comes
 * back. The last two write through DocumentWriter inside a TestFolder of their own and then look
 * at the disk, once for a replaced file and once for refused writes. No case leaves state for
 * another, so their order does not matter.
 */
#include "core/errors/app_exceptions.h"
#include "services/exports/document_conventions.h"
#include "services/exports/document_writer.h"
#include "support/test_folder.h"

#include <QFile>
#include <QtTest>

namespace {
// A file that cannot be opened reads as empty, so callers compare against non-empty content: a
// missing file then fails the comparison instead of passing unnoticed.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestDocumentConventions : public QObject {
    Q_OBJECT

private slots:
    // Letters, combining marks, digits and underscores stay, each blank becomes one underscore,
    // and other signs vanish without leaving a gap. The result is capped at 80 characters and at
    // 200 bytes of UTF-8, whichever comes first.
    void fileStemKeepsTheLettersOfEveryScriptAndTurnsBlanksIntoUnderscores_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        QTest::newRow("legal client") << u"Société Générale S.A."_qs << u"Société_Générale_SA"_qs;
        QTest::newRow("accents typed apart")
            << QStringLiteral("Socie\u0301te\u0301") << QStringLiteral("Socie\u0301te\u0301");
        // The hyphen is dropped and not turned into an underscore, so the two halves of the first
        // name close up.
        QTest::newRow("hyphenated") << u"Jean-Luc Dupont"_qs << u"JeanLuc_Dupont"_qs;
        QTest::newRow("Greek") << u"Ελληνική Κατασκευή"_qs << u"Ελληνική_Κατασκευή"_qs;
        QTest::newRow("Chinese") << u"日本建設（株）"_qs << u"日本建設株"_qs;
        // The letter takes two UTF-16 units, so a check made unit by unit would drop it; it has to
        // be judged as one character.
        QTest::newRow("letter beyond the basic plane") << u"𝐀 1"_qs << u"𝐀_1"_qs;
        QTest::newRow("two spaces") << u"A  B"_qs << u"A__B"_qs;
        QTest::newRow("tab") << u"Client\tTab"_qs << u"Client_Tab"_qs;
        QTest::newRow("line break and no-break space")
            << QStringLiteral("Line\nBreak\u00A0X") << u"Line_Break_X"_qs;
        QTest::newRow("signs file systems refuse")
            << u"../a/b\\c:d*e?f|g\"h<i>j"_qs << u"abcdefghij"_qs;
        // Four blanks give four underscores while the signs between them disappear: three stand
        // together after LAtelier and one ends the stem.
        QTest::newRow("symbols and apostrophes")
            << u"L'Atelier € & Cie ©"_qs << u"LAtelier___Cie_"_qs;
        QTest::newRow("control character") << QStringLiteral("\u0001x\u007F") << u"x"_qs;
        QTest::newRow("underscore and digits") << u"Lot_12 B"_qs << u"Lot_12_B"_qs;
        QTest::newRow("capped in characters") << QString(200, u'a') << QString(80, u'a');
        // Three bytes a character: the stem stops before its 201st byte.
        QTest::newRow("capped in bytes")
            << QString(80, QChar(0x5EFA)) << QString(66, QChar(0x5EFA));
        // Nothing that names the client: the project's identifier names its files.
        QTest::newRow("punctuation only") << u"« ... » !"_qs << u"3f2a9c1e"_qs;
        // Three blanks would make three underscores, but a stem without a letter or digit counts
        // as empty and gives way to the identifier.
        QTest::newRow("blanks only") << u"   "_qs << u"3f2a9c1e"_qs;
        QTest::newRow("empty") << QString() << u"3f2a9c1e"_qs;
    }
    void fileStemKeepsTheLettersOfEveryScriptAndTurnsBlanksIntoUnderscores() {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        // The fallback is the first eight characters of this identifier; the rest of it never
        // shows in an expected stem.
        QCOMPARE(DocumentConventions::fileStem(name, u"3f2a9c1e-77d0-4b1a-9a51-0c2d9e8f6a10"_qs),
                 stem);
    }

    void namesFilesByClientAndLocalDate() {
        const QDate date(2025, 3, 5);
        QCOMPARE(DocumentConventions::dateSuffix(date), u"20250305"_qs);
        // A year below 1000 is not padded, so this suffix has seven digits where the usual one has
        // eight.
        QCOMPARE(DocumentConventions::dateSuffix(QDate(987, 11, 30)), u"9871130"_qs);
        QCOMPARE(DocumentConventions::documentDate(date), u"05/03/2025"_qs);
        QCOMPARE(DocumentConventions::documentDate(QDate(987, 11, 30)), u"30/11/987"_qs);
        const auto client = [](const QString& name) {
            return ProjectConfig{.projectId = u"project-7"_qs, .clientName = name};
        };
        QCOMPARE(DocumentConventions::takeoffPdfFileName(client(u"Société Générale S.A."_qs), date),
                 u"Quillbrook_Société_Générale_SA_20250305.pdf"_qs);
        // Without a client name the identifier project-7 becomes project7: the hyphen goes before
        // any cut to eight characters, or the digit would be lost.
        QCOMPARE(DocumentConventions::takeoffPdfFileName(client(QString()), date),
                 u"Quillbrook_project7_20250305.pdf"_qs);
        QCOMPARE(DocumentConventions::summaryPdfFileName(client(u"Client\tTab"_qs), date),
                 u"Summary_Client_Tab_20250305.pdf"_qs);
        QCOMPARE(DocumentConventions::workbookFileName(client(u"Dupont"_qs), date),
                 u"BoQ_Dupont_20250305.xlsx"_qs);
        QCOMPARE(DocumentConventions::takeoffWorkbookFileName(client(u"Jean-Luc Dupont"_qs), date),
                 u"Quillbrook_JeanLuc_Dupont_20250305.xlsx"_qs);

        // The documents folder ends in a slash and the temporary one does not; both must join to a
        // path with exactly one slash before the file name.
        const FixedAppFolders folders(u"/home/u/Documents/"_qs, u"/tmp"_qs);
        QCOMPARE(DocumentConventions::documentsFilePath(folders, u"a.pdf"_qs),
                 u"/home/u/Documents/a.pdf"_qs);
        QCOMPARE(DocumentConventions::temporaryFilePath(folders, u"a.xlsx"_qs), u"/tmp/a.xlsx"_qs);
    }

    // The keys are checked apart from the texts they lead to, so a failure tells a wrong key from
    // a changed translation.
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
        // 12345 / 1024 is 12.056, shown as 12.1. The unit is 1024 bytes, and larger files stay in
        // kilobytes: 3 MiB and 512 bytes read 3072.5.
        QCOMPARE(DocumentConventions::kilobytes(12345), u"12.1"_qs);
        QCOMPARE(DocumentConventions::kilobytes(0), u"0.0"_qs);
        QCOMPARE(DocumentConventions::kilobytes(1024 * 1024 * 3 + 512), u"3072.5"_qs);
        const AppLocalizations fr = AppLocalizations::of(u"fr"_qs);
        // The French message translates the unit to Ko but keeps the decimal point.
        QCOMPARE(DocumentConventions::savedPdfMessage(fr, 12345, u"Quillbrook_A_20250305.pdf"_qs),
                 u"PDF généré (12.1 Ko): Quillbrook_A_20250305.pdf"_qs);
        QCOMPARE(
            DocumentConventions::pdfFailedMessage(AppLocalizations::of(u"en"_qs), u"disk full"_qs),
            u"PDF export failed: disk full"_qs);
    }

    void writerReplacesTheFileAndCreatesItsFolder() {
        TestFolder folder;
        const QString path = DocumentConventions::documentsFilePath(
            *folder.folders(), DocumentConventions::takeoffPdfFileName(
                                   ProjectConfig{.clientName = u"A"_qs}, QDate(2025, 3, 5)));
        DocumentWriter::write(path, "first document");
        DocumentWriter::write(path, "second");
        QCOMPARE(readAll(path), QByteArray("second"));
        // One entry after two writes shows that the second replaced the first and left no working
        // copy beside it.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);
    }

    void writerFailureLeavesTheOldFile() {
        TestFolder folder;
        // A plain file takes the place of a parent folder, so a path below it can be neither
        // created nor opened, whatever the rights of the user running the test.
        const QString blocker = folder.filePath(u"not-a-folder"_qs);
        DocumentWriter::write(blocker, "kept");
        QVERIFY_THROWS_EXCEPTION(AppException, DocumentWriter::write(blocker + u"/x.pdf"_qs, "x"));
        // A folder standing where the file should be cannot be replaced.
        const QString dirPath = folder.filePath(u"taken.pdf"_qs);
        QDir().mkpath(dirPath);
        // The exception is caught by hand because its message and details are checked too, which
        // the macro above cannot do. QFAIL covers the case where nothing is thrown.
        try {
            DocumentWriter::write(dirPath, "x");
            QFAIL("writing over a folder succeeded");
        } catch (const AppException& error) {
            QCOMPARE(error.message(), u"Failed to write document"_qs);
            QVERIFY(error.details().has_value());
        }
        // Read last, so it covers the refused write below this path: the file that stood in the
        // way still has its content.
        QCOMPARE(readAll(blocker), QByteArray("kept"));
    }
};

QTEST_GUILESS_MAIN(TestDocumentConventions)
#include "tst_document_conventions.moc"
