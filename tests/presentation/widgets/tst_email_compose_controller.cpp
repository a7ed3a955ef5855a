/*
 * Runs the e-mail composer's controller from start to send against real files and a fake desktop.
 * Each test builds a Composer, which opens a project, loads its row and then creates the
 * controller. start() writes the documents asynchronously; once generating() is false the tests
 * read the attachments, the error texts and the files on disk. send() and openFolder() come after
 * that, and what they hand to the desktop is read from the fake opener's list. Several tests keep
 * one Composer for successive messages, to show what one message leaves behind for the next.
 */
#include "core/utils/run_folder.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "presentation/widgets/email/email_compose_controller.h"
#include "services/exports/excel_save_helper.h"
#include "services/imports/zip_archive.h"
#include "support/app/app_workspace.h"
#include "support/fake_platform.h"
#include "support/pdf_inspect.h"
#include "support/sync_await.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace {

/// The composer's controller over an open project with one priced row, in English, its
/// mail program a fake.
struct Composer : AppWorkspace {
    // The order matters: language and platform first, then the project, then its rows, and the
    // controller last, over a container that is ready. The description is a parameter so that a
    // test can supply a text too long for a workbook's cell.
    explicit Composer(const QString& description = u"Béton"_qs) {
        // The tests compare the controller's messages and the subject with English texts.
        container.languageNotifierProvider().setCode(QStringLiteral("en"));
        // Links and folders go to the fake opener from here on, so no test starts a real mail
        // program or file manager.
        container.replacePlatform(platform.facilities());
        ProjectConfig config = ProjectConfig::empty();
        config.projectId = QStringLiteral("project-1");
        config.clientName = u"Hélène"_qs;
        config.clientSurname = u"Dupré"_qs;
        config.city = u"Lyon"_qs;
        config.municipality = u"Villeurbanne"_qs;
        config.country = u"France"_qs;
        // Day and month differ, so a swap would show: the mail's text must read 05/03/2025.
        config.projectDate = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
        config.technicianName = u"Marc"_qs;
        config.technicianTitle = u"Ingénieur"_qs;
        // A QVERIFY here would leave just the constructor and let the test run on without a
        // project; qFatal ends the run instead.
        if (!syncAwait(container.projectConfigNotifierProvider().updateConfig(config))) {
            qFatal("the project did not open");
        }
        ComputationRow row;
        row.id = QStringLiteral("row-1");
        row.projectId = config.projectId;
        row.orderNumber = 1;
        row.description = description;
        row.category = CategoryType::newConstruction;
        row.manualQuantity = 2.0;
        row.unitPrice = 100.0;
        // The row is stored after the project has opened, so the sheet has to load its rows again
        // to take it in.
        seedRows({row});
        syncAwait(settledSheet().loadRows());
        controller = std::make_unique<EmailComposeController>(container);
    }

    /// Starts the composer and waits until its documents are written or have failed.
    bool start(const QString& type, const QVariant& signature = {}) {
        // start() returns before the files exist. The wait ends on success and on failure alike,
        // and gives false only when 30 seconds pass, so a true result must be followed by a look
        // at generationError().
        controller->start(type, signature);
        return waitUntil([this] { return !controller->generating(); }, 30000);
    }

    QStringList written() const { return controller->attachments()->paths(); }

    FakePlatform platform;
    // Declared last and so destroyed first, before the fake platform and the base's container, to
    // which it was given a reference.
    std::unique_ptr<EmailComposeController> controller;
};

// Gives an empty array when the file cannot be opened, so a missing document shows up as a failed
// comparison of its first bytes.
QByteArray head(const QString& path, int size) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

} // namespace

class TestEmailComposeController : public QObject {
    Q_OBJECT

private slots:
    void writesTheDocumentsOfTheType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("extensions");
        QTest::newRow("pdf") << u"pdf"_qs << QStringList{u"pdf"_qs};
        QTest::newRow("excel") << u"excel"_qs << QStringList{u"xlsx"_qs};
        QTest::newRow("both, the PDF first") << u"both"_qs << QStringList{u"pdf"_qs, u"xlsx"_qs};
    }
    void writesTheDocumentsOfTheType() {
        QFETCH(QString, type);
        QFETCH(QStringList, extensions);
        Composer composer;
        // Attached before start(), so that it checks the model's signals and indexes while the
        // attachments are being listed, not just the finished list.
        QAbstractItemModelTester tester(composer.controller->attachments(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!composer.controller->canSend());
        QVERIFY(composer.start(type));
        QCOMPARE(composer.controller->generationError(), QString());
        QCOMPARE(composer.controller->attachmentsNotice(), QString());
        // No recipient is set yet: canSend() turns true with the documents, and a blank recipient
        // is refused later by send().
        QVERIFY(composer.controller->canSend());

        const QStringList paths = composer.written();
        QCOMPARE(paths.size(), extensions.size());
        // The date is today's, not the project's, and accents stay in the name. On 5 March 2025
        // the PDF would be Quillbrook_Hélène_Dupré_20250305.pdf.
        const QString stem =
            u"Quillbrook_Hélène_Dupré_"_qs + QDate::currentDate().toString(u"yyyyMMdd");
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QFileInfo file(paths[i]);
            QCOMPARE(file.fileName(), stem + u'.' + extensions[i]);
            // The first four bytes tell the format whatever the extension says: a PDF opens with
            // %PDF, and a workbook is a ZIP archive, which opens with PK, 3, 4.
            QCOMPARE(head(paths[i], 4),
                     extensions[i] == u"pdf" ? QByteArray("%PDF") : QByteArray("PK\x03\x04"));
            // Row i of the model must describe path i, since the dialog shows the one and the
            // message concerns the other.
            const QModelIndex line = composer.controller->attachments()->index(int(i));
            QCOMPARE(line.data(EmailAttachmentsModel::FileNameRole).toString(), file.fileName());
            QCOMPARE(line.data(EmailAttachmentsModel::IsPdfRole).toBool(), extensions[i] == u"pdf");
            QVERIFY(line.data(EmailAttachmentsModel::SizeTextRole).toString().endsWith(u" KB"));
        }
        // A folder of the message's own inside the run's, inside the application's, all closed
        // to other users; the message's is shown as the place of the documents.
        const QFileInfo folder{QFileInfo(paths[0]).absolutePath()};
        // Each step up drops one level of root/run/folder/document, so run is the parent of the
        // message's folder and root the parent of run.
        const QFileInfo run{folder.absolutePath()};
        const QFileInfo root{run.absolutePath()};
        QVERIFY(run.fileName().startsWith(RunFolder::prefix));
        QCOMPARE(
            root.absoluteFilePath(),
            QFileInfo(composer.container.appFoldersProvider().applicationDataPath() + u"/mail"_qs)
                .absoluteFilePath());
        // Masking with the group's and others' bits must leave nothing. The owner's bits are left
        // out, as they are not in question here.
        const auto othersMay = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                               QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const QFileInfo& closed : {folder, run, root}) {
            QCOMPARE(closed.permissions() & othersMay, QFile::Permissions());
        }
        // The path is meant for display and has the platform's separators, so the expected one is
        // converted before comparing.
        QCOMPARE(composer.controller->folderPath(),
                 QDir::toNativeSeparators(folder.absoluteFilePath()));
    }

    // Clients named in other scripts, or by no letter at all, each get documents of their
    // own: exported and e-mailed in one run, no file replaces another client's.
    void everyClientKeepsDocumentsOfItsOwn() {
        struct Client {
            QString name;
            QString projectId;
            QString stem;
        };
        // Spaces turn into underscores and letters of any script are kept. A name without letters
        // gives way to the first group of the project's id: "!!!" becomes 9b5a4e1c. None of the
        // names holds a sign that XML would escape, so they can be searched for as they stand in
        // the workbooks.
        const QList<Client> clients{
            {u"Société Générale"_qs, u"5d1c0a7e-1f2b-4c3d-8e4f-5a6b7c8d9e0f"_qs,
             u"Société_Générale"_qs},
            {u"Ελληνική Κατασκευή"_qs, u"6e2d1b8f-2a3c-4d4e-9f5a-6b7c8d9e0f1a"_qs,
             u"Ελληνική_Κατασκευή"_qs},
            {u"日本建設"_qs, u"7f3e2c9a-3b4d-4e5f-8a6b-7c8d9e0f1a2b"_qs, u"日本建設"_qs},
            {u"中国建筑"_qs, u"8a4f3d0b-4c5e-4f6a-9b7c-8d9e0f1a2b3c"_qs, u"中国建筑"_qs},
            {u"!!!"_qs, u"9b5a4e1c-5d6f-4a7b-8c8d-9e0f1a2b3c4d"_qs, u"9b5a4e1c"_qs},
            {u"« — »"_qs, u"0c6b5f2d-6e7a-4b8c-9d9e-0f1a2b3c4d5e"_qs, u"0c6b5f2d"_qs},
        };
        // One Composer serves all the clients, so that their documents come from one run and could
        // collide.
        Composer composer;
        const AppFolders& folders = composer.container.appFoldersProvider();
        const QString today = QDate::currentDate().toString(u"yyyyMMdd");
        QStringList paths;
        QStringList holders;
        for (const Client& client : clients) {
            ProjectConfig config =
                composer.container.projectConfigNotifierProvider().state().config;
            config.projectId = client.projectId;
            config.clientName = client.name;
            // The project opened by Composer has the surname Dupré, which would otherwise be
            // carried over into the file names.
            config.clientSurname.reset();
            QVERIFY(
                syncAwait(composer.container.projectConfigNotifierProvider().updateConfig(config)));
            QVERIFY(composer.start(u"both"_qs));
            QCOMPARE(composer.controller->generationError(), QString());
            const QStringList mailed = composer.written();
            QCOMPARE(mailed.size(), 2);
            QCOMPARE(QFileInfo(mailed[0]).fileName(),
                     u"Quillbrook_"_qs + client.stem + u'_' + today + u".pdf"_qs);
            QCOMPARE(QFileInfo(mailed[1]).fileName(),
                     u"Quillbrook_"_qs + client.stem + u'_' + today + u".xlsx"_qs);
            // The workbook's ordinary export uses the same stem with another prefix, BoQ_ instead
            // of Quillbrook_. It is given the workspace's own documents and temporary folders, so
            // it stays within the test's files.
            auto saving = ExcelSaveHelper::generateAndSave(
                config, {}, composer.container.trProvider(),
                std::make_shared<FixedAppFolders>(folders.documentsPath(),
                                                  folders.temporaryPath()));
            const ExcelSaveHelper::Saved saved = syncAwait(std::move(saving));
            QCOMPARE(QFileInfo(saved.path).fileName(),
                     u"BoQ_"_qs + client.stem + u'_' + today + u".xlsx"_qs);
            // The two lists run in parallel, three entries for a client: holders[i] is the client
            // whose name must be found in paths[i].
            paths << mailed[0] << mailed[1] << saved.path;
            holders << client.name << client.name << client.name;
        }
        // Every file is still there; each workbook names its own client.
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            QFile file(paths[i]);
            // Opening for reading does not create a file, so one that has been removed or moved
            // fails here.
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(paths[i]));
            if (paths[i].endsWith(u".xlsx")) {
                const ZipArchive workbook(file.readAll());
                // A workbook keeps the texts of its cells in this entry of the archive, apart from
                // the sheets.
                const QString texts =
                    QString::fromUtf8(workbook.read(u"xl/sharedStrings.xml"_qs, 1 << 20));
                QVERIFY2(texts.contains(holders[i]), qPrintable(paths[i]));
            }
        }
    }

    // Two messages in one run whose documents bear one name, for two clients whose names give
    // one stem or for two projects of one client: each message's documents are in a folder of
    // their own, and the first message's files still hold its own bill.
    void everyMessageKeepsDocumentsOfItsOwn_data() {
        QTest::addColumn<QString>("secondClient");
        QTest::addColumn<QString>("secondProject");
        // The two spellings differ by their dots alone, and the stem comes out the same for both.
        // The second row keeps the client and changes the project, so neither name nor project may
        // be relied on alone to tell messages apart.
        QTest::newRow("alike names") << u"Rossi SpA"_qs << u"project-2"_qs;
        QTest::newRow("one client's two projects") << u"Rossi S.p.A."_qs << u"project-2"_qs;
    }
    void everyMessageKeepsDocumentsOfItsOwn() {
        QFETCH(QString, secondClient);
        QFETCH(QString, secondProject);
        Composer composer;
        // The first message is the same for both data rows; the second one comes from the row.
        const QList<std::pair<QString, QString>> messages{{u"Rossi S.p.A."_qs, u"project-1"_qs},
                                                          {secondClient, secondProject}};
        QList<QStringList> written;
        QStringList folders;
        for (qsizetype i = 0; i < messages.size(); ++i) {
            ProjectConfig config =
                composer.container.projectConfigNotifierProvider().state().config;
            config.projectId = messages[i].second;
            config.clientType = ClientType::legal;
            config.companyName = messages[i].first;
            QVERIFY(
                syncAwait(composer.container.projectConfigNotifierProvider().updateConfig(config)));
            ComputationRow row;
            row.id = u"row-"_qs + messages[i].second;
            row.projectId = config.projectId;
            row.orderNumber = 1;
            // "Bill 1" and "Bill 2" mark the rows, so that a document's text tells which message
            // it was written for.
            row.description = u"Bill %1"_qs.arg(i + 1);
            row.category = CategoryType::newConstruction;
            row.manualQuantity = 1.0;
            row.unitPrice = 10.0;
            composer.seedRows({row});
            // As in Composer, the sheet must load again after the seeding, or the documents could
            // be written without the new row.
            syncAwait(composer.settledSheet().loadRows());
            QVERIFY(composer.start(u"both"_qs));
            QCOMPARE(composer.controller->generationError(), QString());
            // Taken before the next start(), after which the controller lists the new message's
            // documents. The list is added as one element, so written[i] holds the paths of
            // message i.
            written << composer.written();
            // Back to forward slashes, the form in which QFileInfo gives the paths compared below.
            folders << QDir::fromNativeSeparators(composer.controller->folderPath());
        }
        // The same names, in two folders, each shown by its own message.
        QCOMPARE(QFileInfo(written[0][0]).fileName(), QFileInfo(written[1][0]).fileName());
        QCOMPARE(QFileInfo(written[0][1]).fileName(), QFileInfo(written[1][1]).fileName());
        QVERIFY(folders[0] != folders[1]);
        // Different folders with one parent: both messages lie side by side in the run's folder.
        QCOMPARE(QFileInfo(folders[0]).absolutePath(), QFileInfo(folders[1]).absolutePath());
        // The files are read after both messages are written, so a second message that overwrote
        // the first one's files would be found out.
        for (qsizetype i = 0; i < messages.size(); ++i) {
            for (const QString& path : std::as_const(written[i])) {
                QCOMPARE(QFileInfo(path).absolutePath(), folders[i]);
                QFile file(path);
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                const QByteArray bytes = file.readAll();
                const QString own = u"Bill %1"_qs.arg(i + 1);
                // The other message's mark: for i = 0 own is "Bill 1" and other "Bill 2", for i =
                // 1 the reverse.
                const QString other = u"Bill %1"_qs.arg(2 - i);
                const QString texts = path.endsWith(u".xlsx")
                                          ? QString::fromUtf8(ZipArchive(bytes).read(
                                                u"xl/sharedStrings.xml"_qs, 1 << 20))
                                          : PdfInspect::text(bytes);
                QVERIFY2(texts.contains(own) && !texts.contains(other), qPrintable(path));
            }
        }
    }

    // A text longer than a workbook's cell is cut in the attached workbook, and the composer
    // says so as the workbook's export does; the PDF keeps it whole and needs no word.
    void saysWhenTheWorkbookCutAText_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("said");
        QTest::newRow("pdf") << u"pdf"_qs << false;
        QTest::newRow("excel") << u"excel"_qs << true;
        QTest::newRow("both") << u"both"_qs << true;
    }
    void saysWhenTheWorkbookCutAText() {
        QFETCH(QString, type);
        QFETCH(bool, said);
        // A cell of an Excel workbook holds at most 32,767 characters, so 40,000 are 7,233 too
        // many.
        Composer composer(QString(40000, u'x'));
        QVERIFY(composer.start(type));
        QCOMPARE(composer.controller->generationError(), QString());
        const AppLocalizations& tr = composer.container.trProvider();
        // The count is 1 because the single row's description is the one text cut, also when a PDF
        // is written beside the workbook.
        QCOMPARE(composer.controller->attachmentsNotice(),
                 said ? tr.count(u"excelTextsShortened", 1) : QString());
        // A new message starts without the former one's notice.
        QVERIFY(composer.start(u"pdf"_qs));
        // A PDF cuts nothing, so a notice seen here could only be left over from the message
        // before.
        QCOMPARE(composer.controller->attachmentsNotice(), QString());
    }

    // The documents' folder goes to the file manager once they are written; a desktop that
    // cannot open it leaves the dialog to say so.
    void opensTheDocumentsFolder() {
        Composer composer;
        // Before any document is written there is no folder to show: the call gives false and the
        // opener is not asked at all.
        QVERIFY(!composer.controller->openFolder());
        QVERIFY(composer.platform.desktopOpener->opened.isEmpty());
        QVERIFY(composer.start(u"both"_qs));
        const QString folder = QFileInfo(composer.written().constFirst()).absolutePath();
        QVERIFY(composer.controller->openFolder());
        // The list holds exactly one address, which also shows that the refused call above added
        // none.
        QCOMPARE(composer.platform.desktopOpener->opened, QList<QUrl>{QUrl::fromLocalFile(folder)});

        // Makes the fake refuse, as a desktop without a file manager would. The failure is
        // reported through sendError(), the same text that a failed send() uses.
        composer.platform.desktopOpener->opens = false;
        QVERIFY(!composer.controller->openFolder());
        QCOMPARE(composer.controller->sendError(),
                 u"The folder could not be opened: "_qs + QDir::toNativeSeparators(folder));
        composer.platform.desktopOpener->opens = true;
        QVERIFY(composer.controller->openFolder());
        // A successful opening clears the former error, so the dialog does not go on showing it.
        QCOMPARE(composer.controller->sendError(), QString());
    }

    // Subject and message as built, trimmed and encoded; the recipient trimmed, and encoded
    // where a sign of its own would read as one of the link's.
    void handsTheExactLinkToTheMailProgram() {
        Composer composer;
        QVERIFY(composer.start(u"pdf"_qs));
        QCOMPARE(composer.controller->subject(), u"BILL OF QUANTITIES — Hélène Dupré"_qs);
        // In a mailto link "=" parts a field's name from its value, so the one in the recipient
        // must become %3D, while "@" stays as it is. The blanks around the address must not reach
        // the link.
        composer.controller->setRecipient(u"  jean=dupre@exemple.fr "_qs);
        // Blanks are added on purpose: the link must have the subject begin right after
        // "subject=", with no %20 before or after it.
        composer.controller->setSubject(u"  "_qs + composer.controller->subject() + u"  "_qs);
        const QVariant result = composer.controller->send();
        // A valid, non-null result is the sign of success; the refusals tested below give a null
        // one.
        QVERIFY(result.isValid() && !result.isNull());
        QCOMPARE(composer.platform.desktopOpener->opened.size(), 1);
        // Compared fully encoded, since the default form of a QUrl's text decodes some signs and
        // would hide a wrong encoding. Spaces are %20, line breaks %0A, an empty line %0A%0A, and
        // the dash is its three UTF-8 bytes %E2%80%94. City, country, date and technician are
        // those set in Composer.
        QCOMPARE(
            composer.platform.desktopOpener->opened[0].toString(QUrl::FullyEncoded),
            u"mailto:jean%3Ddupre@exemple.fr"
            "?subject=BILL%20OF%20QUANTITIES%20%E2%80%94%20H%C3%A9l%C3%A8ne%20Dupr%C3%A9"
            "&body=BILL%20OF%20QUANTITIES%0A%0AClient%3A%20H%C3%A9l%C3%A8ne%20Dupr%C3%A9%0A"
            "Lyon%2C%20Villeurbanne%0AFrance%0A%0A05%2F03%2F2025%0A%0AMarc%0AIng%C3%A9nieur"_qs);
    }

    // A refused recipient, and a mail program that cannot be reached, give no result and
    // leave the dialog to say why.
    void refusesWhatCannotBeSent() {
        Composer composer;
        QVERIFY(composer.start(u"excel"_qs));
        // Put into the link unencoded, the "?" would begin its fields and "bcc" would add a second
        // recipient.
        composer.controller->setRecipient(u"x@y.co?bcc=z%40evil.com"_qs);
        QVERIFY(composer.controller->send().isNull());
        QCOMPARE(composer.controller->recipientError(), u"Invalid email"_qs);
        // A sign no link may carry is the recipient's fault, not the mail program's.
        composer.controller->setRecipient(u"a<b@c.de"_qs);
        QVERIFY(composer.controller->send().isNull());
        QCOMPARE(composer.controller->recipientError(), u"Invalid email"_qs);
        QCOMPARE(composer.controller->sendError(), QString());
        // Trimmed first, so blanks count as no recipient and get the text for a missing one, not
        // for a wrong one.
        composer.controller->setRecipient(u"   "_qs);
        QVERIFY(composer.controller->send().isNull());
        QCOMPARE(composer.controller->recipientError(), u"Email required"_qs);
        // All three refusals happened before the desktop was asked.
        QVERIFY(composer.platform.desktopOpener->opened.isEmpty());

        composer.platform.desktopOpener->opens = false;
        // With an acceptable recipient the former recipient error must go, and the failure moves
        // to sendError().
        composer.controller->setRecipient(u"a@b.c"_qs);
        QVERIFY(composer.controller->send().isNull());
        QCOMPARE(composer.controller->recipientError(), QString());
        QCOMPARE(composer.controller->sendError(), u"The mail program could not be opened."_qs);
        // The fake notes what it was asked to open even when it refuses, so this one entry is the
        // failed attempt.
        QCOMPARE(composer.platform.desktopOpener->opened.size(), 1);

        composer.platform.desktopOpener->opens = true;
        // The same message can be sent again without writing its documents anew, and success
        // clears the error.
        QVERIFY(!composer.controller->send().isNull());
        QCOMPARE(composer.controller->sendError(), QString());
    }

    // A signature the PDF writer cannot read fails the writing: the error shows and nothing
    // can be sent.
    void aFailedWritingKeepsSendDisabled() {
        Composer composer;
        // True although the writing fails: start() here waits for the end of the writing, whatever
        // its outcome.
        QVERIFY(composer.start(u"both"_qs, QByteArray("not a picture")));
        // The prefix alone is checked, since the rest of the text is the error's own wording.
        QVERIFY2(composer.controller->generationError().startsWith(u"Error: "),
                 qPrintable(composer.controller->generationError()));
        // With "both" asked for, no workbook is listed either: a failure leaves the message
        // without attachments.
        QVERIFY(composer.written().isEmpty());
        QVERIFY(!composer.controller->canSend());
        // The recipient is acceptable, so the refusal that follows comes from the missing
        // documents.
        composer.controller->setRecipient(u"a@b.c"_qs);
        QVERIFY(composer.controller->send().isNull());
        QVERIFY(composer.platform.desktopOpener->opened.isEmpty());
    }

    // A writing the dialog no longer waits for is dropped: only the last one is listed.
    void aDiscardedWritingIsDropped() {
        Composer composer;
        // Calls the controller directly, because Composer's start() would wait for the writing to
        // end and leave nothing to discard.
        composer.controller->start(u"both"_qs, {});
        composer.controller->discard();
        // No waiting: the discarding must end the busy state at once, even if the writing itself
        // is still under way.
        QVERIFY(!composer.controller->generating());
        QVERIFY(composer.start(u"pdf"_qs));
        // Had the dropped writing been listed too, there would be its PDF and workbook beside this
        // PDF, three files instead of one.
        QCOMPARE(composer.written().size(), 1);
        QVERIFY(composer.written().constFirst().endsWith(u".pdf"));
    }
};

QTEST_MAIN(TestEmailComposeController)
#include "tst_email_compose_controller.moc"
