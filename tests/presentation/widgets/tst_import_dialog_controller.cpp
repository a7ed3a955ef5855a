#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/widgets/import/import_dialog_controller.h"
#include "support/app/app_workspace.h"
#include "support/fake_platform.h"
#include "support/sync_await.h"
#include "support/zip_builder.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace {

/// The dialog's controller over a fresh store with an open, empty project, its file dialog
/// answered by the test.
struct ImportRun : AppWorkspace {
    ImportRun() {
        container.languageNotifierProvider().setCode(QStringLiteral("en"));
        container.replacePlatform(platform.facilities());
        openProject(QStringLiteral("project-1"));
        settledSheet();
        controller = std::make_unique<ImportDialogController>(container);
    }

    /// Picks the file in the file dialog and waits for the read.
    void pick(const std::optional<QString>& path) {
        platform.fileDialog->answers.push_back(path);
        syncAwait(controller->runPickAndParse());
    }

    QStringList sheetDescriptions() {
        QStringList descriptions;
        for (const ComputationRow& row : settledSheet().state().rows.toList()) {
            descriptions << row.description;
        }
        return descriptions;
    }

    FakePlatform platform;
    std::unique_ptr<ImportDialogController> controller;
};

QByteArray numberedCsv(int lines) {
    QByteArray csv = "Description,Unit,Quantity,Price\n";
    for (int i = 1; i <= lines; ++i) {
        csv += "Row " + QByteArray::number(i) + ",m2," + QByteArray::number(i) + ",10\n";
    }
    return csv;
}

const auto inlineCell = &XlsxFixture::inlineCell;

// A sheet's rows: a header, then one row per description.
QString sheetRows(const QStringList& descriptions) {
    QString xml = QStringLiteral("<row r=\"1\">") + inlineCell(u"A1"_qs, u"Description"_qs) +
                  inlineCell(u"B1"_qs, u"Price"_qs) + QStringLiteral("</row>");
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        const QString n = QString::number(i + 2);
        xml += QStringLiteral("<row r=\"%1\">").arg(n) + inlineCell(u"A"_qs + n, descriptions[i]) +
               QStringLiteral("<c r=\"B%1\"><v>5</v></c></row>").arg(n);
    }
    return xml;
}

ImportedRow importedRow(double price, std::optional<double> quantity, UnitType unit,
                        const QString& section = {}) {
    ImportedRow row;
    row.description = u"a"_qs;
    row.unitPrice = price;
    row.quantity = quantity;
    row.unitType = unit;
    row.sectionName = section;
    return row;
}

} // namespace

class TestImportDialogController : public QObject {
    Q_OBJECT

private slots:
    // Ten lines of which two have no description: eight rows, every one ticked; clearing every
    // tick disables the import and turns the toggle to "Select All".
    void readsACsvFileWithEveryRowTicked() {
        ImportRun run;
        QAbstractItemModelTester tester(run.controller->rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(run.controller->view(), u"start"_qs);
        QByteArray csv = numberedCsv(8);
        csv += ",m2,1,1\n\"\",ml,2,2\n";
        run.pick(run.folder.writeFile(u"bill.csv"_qs, csv));
        QCOMPARE(run.platform.fileDialog->requests,
                 QList<QStringList>{(QStringList{u"csv"_qs, u"tsv"_qs, u"xlsx"_qs})});

        QCOMPARE(run.controller->view(), u"rows"_qs);
        QCOMPARE(run.controller->countText(), u"8 rows"_qs);
        QCOMPARE(run.controller->skippedText(), u"2 skipped"_qs);
        QCOMPARE(run.controller->importText(), u"Import (8)"_qs);
        QCOMPARE(run.controller->toggleText(), u"Deselect All"_qs);
        QVERIFY(run.controller->canImport());
        QCOMPARE(run.controller->rows()->rowCount(), 8);

        run.controller->toggleAll();
        QCOMPARE(run.controller->importText(), u"Import (0)"_qs);
        QVERIFY(!run.controller->canImport());
        QCOMPARE(run.controller->toggleText(), u"Select All"_qs);
        QCOMPARE(syncAwait(run.controller->runImportSelected()), -1);
        run.controller->setChecked(3, true);
        QCOMPARE(run.controller->toggleText(), u"Select All"_qs);
        run.controller->toggleAll();
        QCOMPARE(run.controller->toggleText(), u"Deselect All"_qs);
    }

    // Ticked fifth, first and third: stored first, third, fifth in one undo step.
    void importsTheTickedRowsInRowOrderAsOneStep() {
        ImportRun run;
        run.pick(run.folder.writeFile(u"bill.csv"_qs, numberedCsv(5)));
        run.controller->toggleAll();
        for (const int index : {4, 0, 2}) {
            run.controller->setChecked(index, true);
        }
        QCOMPARE(syncAwait(run.controller->runImportSelected()), 3);
        const QStringList added{u"Row 1"_qs, u"Row 3"_qs, u"Row 5"_qs};
        QCOMPARE(run.sheetDescriptions(), added);
        QCOMPARE(run.storedRows(u"project-1"_qs).size(), 3);

        ComputationNotifier& sheet = run.settledSheet();
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(run.sheetDescriptions(), QStringList());
        QVERIFY(!sheet.undoRedo().canUndo());
    }

    // The quantity of a row without dimensions is its manual quantity, so the amount is the
    // file's; dimensions give the quantity of a measured row. Notes go to the row's notes.
    void keepsTheFileQuantityAndNotes() {
        ImportRun run;
        run.pick(run.folder.writeFile(u"devis.csv"_qs,
                                      "Désignation;Unité;Quantité;Prix unitaire;Long;Larg;"
                                      "Remarques;Lot\n"
                                      "Béton;m3;2,5;120;;;Dosé à 350;Gros oeuvre\n"
                                      "Dalle;m2;9;10;2;3;;\n"));
        QCOMPARE(syncAwait(run.controller->runImportSelected()), 2);
        const QList<ComputationRow> rows = run.settledSheet().state().rows.toList();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].description, u"Béton"_qs);
        QCOMPARE(rows[0].manualQuantity, std::optional(2.5));
        QCOMPARE(rows[0].total(), 300.0);
        QCOMPARE(rows[0].notes, u"Dosé à 350"_qs);
        QCOMPARE(rows[0].sectionName, u"Gros oeuvre"_qs);
        QVERIFY(rows[0].unitType == UnitType::m3);
        QVERIFY(rows[0].category == CategoryType::newConstruction);
        QCOMPARE(rows[1].manualQuantity, std::nullopt);
        QCOMPARE(rows[1].total(), 60.0);
        // What the store holds reads back the same.
        const QList<ComputationRow> stored = run.storedRows(u"project-1"_qs);
        QCOMPARE(stored.at(0).manualQuantity, std::optional(2.5));
        QCOMPARE(stored.at(0).notes, u"Dosé à 350"_qs);
    }

    void offersTheSheetsOfAWorkbook_data() {
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("firstRow");
        QTest::newRow("calcul proposed, closed without a pick")
            << QStringList{u"Cover"_qs, u"Calcul"_qs} << true << u"Calcul"_qs << QString()
            << u"Calcul 1"_qs;
        QTest::newRow("calcul proposed, the other picked")
            << QStringList{u"Cover"_qs, u"CALCUL"_qs} << true << u"CALCUL"_qs << u"Cover"_qs
            << u"Cover 1"_qs;
        QTest::newRow("no calcul: the first")
            << QStringList{u"A"_qs, u"B"_qs} << true << u"A"_qs << QString() << u"A 1"_qs;
        QTest::newRow("one sheet, no question")
            << QStringList{u"Only"_qs} << false << QString() << QString() << u"Only 1"_qs;
    }
    void offersTheSheetsOfAWorkbook() {
        QFETCH(QStringList, sheets);
        QFETCH(bool, asks);
        QFETCH(QString, proposed);
        QFETCH(QString, chosen);
        QFETCH(QString, firstRow);
        ImportRun run;
        XlsxFixture fixture;
        for (const QString& name : sheets) {
            fixture.sheets.append({name, sheetRows({name + u" 1"_qs, name + u" 2"_qs})});
        }
        QSignalSpy asked(run.controller.get(), &ImportDialogController::sheetChoiceRequested);
        run.pick(run.folder.writeFile(u"book.XLSX"_qs, fixture.build()));
        QCOMPARE(run.controller->choosingSheet(), asks);
        QCOMPARE(asked.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(run.controller->view(), u"reading"_qs);
            QCOMPARE(run.controller->sheetNames(), sheets);
            QCOMPARE(run.controller->defaultSheet(), proposed);
            syncAwait(run.controller->runChooseSheet(chosen));
            QVERIFY(!run.controller->choosingSheet());
        }
        QCOMPARE(run.controller->view(), u"rows"_qs);
        QCOMPARE(run.controller->countText(), u"2 rows"_qs);
        QCOMPARE(run.controller->skippedText(), QString());
        QCOMPARE(run.controller->rows()->rows().constFirst().description, firstRow);
    }

    void reportsWhatAFileDoesNotHold_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("message");
        XlsxFixture headerOnly;
        headerOnly.sheets = {{u"Calcul"_qs, sheetRows({})}};
        QTest::newRow("workbook without sheets")
            << u"empty.xlsx"_qs << XlsxFixture{}.build() << u"error"_qs
            << u"No sheets found in workbook"_qs;
        QTest::newRow("not a workbook") << u"fake.xlsx"_qs << QByteArray("plain text")
                                        << u"error"_qs << u"No sheets found in workbook"_qs;
        QTest::newRow("sheet without data")
            << u"header.xlsx"_qs << headerOnly.build() << u"error"_qs
            << u"No data found in sheet \"Calcul\""_qs;
        QTest::newRow("csv without a description column")
            << u"prices.csv"_qs << QByteArray("Unit,Price\nm2,3\n") << u"noRows"_qs
            << u"No description column found. Expected: description, désignation, descrizione, "
               "designation, item, libellé, libelle"_qs;
        QTest::newRow("csv not in UTF-8")
            << u"latin.csv"_qs << QByteArray("Description\nB\xe9ton\n") << u"error"_qs << QString();
    }
    void reportsWhatAFileDoesNotHold() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, view);
        QFETCH(QString, message);
        ImportRun run;
        run.pick(run.folder.writeFile(fileName, bytes));
        QCOMPARE(run.controller->view(), view);
        if (view == u"noRows") {
            QCOMPARE(run.controller->errorLines(), QStringList{message});
        } else if (!message.isEmpty()) {
            QCOMPARE(run.controller->error(), message);
        } else {
            QVERIFY(!run.controller->error().isEmpty());
        }
        QVERIFY(!run.controller->canImport());
    }

    // The count of the rows read takes the form each language gives the number.
    void countTextInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en, one") << u"en"_qs << 1 << u"1 row"_qs;
        QTest::newRow("en, two") << u"en"_qs << 2 << u"2 rows"_qs;
        QTest::newRow("fr, one") << u"fr"_qs << 1 << u"1 ligne"_qs;
        QTest::newRow("fr, two") << u"fr"_qs << 2 << u"2 lignes"_qs;
        QTest::newRow("it, one") << u"it"_qs << 1 << u"1 riga"_qs;
        QTest::newRow("it, two") << u"it"_qs << 2 << u"2 righe"_qs;
    }
    void countTextInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(int, lines);
        QFETCH(QString, expected);
        ImportRun run;
        run.container.languageNotifierProvider().setCode(language);
        run.pick(run.folder.writeFile(u"bill.csv"_qs, numberedCsv(lines)));
        QCOMPARE(run.controller->view(), u"rows"_qs);
        QCOMPARE(run.controller->countText(), expected);
    }

    void subtitles_data() {
        QTest::addColumn<ImportedRow>("row");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("priced and measured")
            << importedRow(12.5, 3.0, UnitType::m2, u"Gros oeuvre"_qs)
            << u"12.50 | 3.00 m² | Gros oeuvre"_qs;
        QTest::newRow("neither price nor quantity")
            << importedRow(0, std::nullopt, UnitType::ml) << u"- | - ml"_qs;
        QTest::newRow("negative price")
            << importedRow(-4, std::nullopt, UnitType::unit) << u"- | - u"_qs;
    }
    void subtitles() {
        QFETCH(ImportedRow, row);
        QFETCH(QString, subtitle);
        QCOMPARE(ImportRowsModel::subtitle(row), subtitle);
    }

    // The store refuses the third row: nothing is added, the dialog says why and can try again.
    void aRefusedRowAddsNothing() {
        ImportRun run;
        run.inspect().exec("CREATE TRIGGER refuse_third BEFORE INSERT ON computation_rows "
                           "WHEN NEW.description = 'Row 3' "
                           "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        run.pick(run.folder.writeFile(u"bill.csv"_qs, numberedCsv(4)));
        QCOMPARE(syncAwait(run.controller->runImportSelected()), -1);
        QVERIFY2(run.controller->importError().contains(u"disk is full"_qs),
                 qPrintable(run.controller->importError()));
        QCOMPARE(run.controller->view(), u"rows"_qs);
        QVERIFY(run.controller->canImport());
        QCOMPARE(run.sheetDescriptions(), QStringList());
        QCOMPARE(run.storedRows(u"project-1"_qs).size(), 0);
    }

    // Two lines each finite whose amounts together pass the largest double: refused whole
    // with the sheet's message, so no total of the sheet or of a document is ever infinite.
    void rowsTooLargeTogetherAreRefused() {
        ImportRun run;
        run.pick(run.folder.writeFile(u"huge.csv"_qs, "Description,Quantity,Price\n"
                                                      "First,1e308,1\nSecond,1e308,1\n"));
        QCOMPARE(run.controller->rows()->rowCount(), 2);
        QCOMPARE(syncAwait(run.controller->runImportSelected()), -1);
        QCOMPARE(run.controller->importError(),
                 u"Refused: a quantity or an amount would be too large for the sheet's totals. "
                 u"Nothing was changed."_qs);
        QCOMPARE(run.sheetDescriptions(), QStringList());
        QCOMPARE(run.storedRows(u"project-1"_qs).size(), 0);
    }

    // A cancelled pick after a read shows the start view; a read the dialog no longer waits
    // for is dropped.
    void startsAgainWhenThePickIsCancelledOrTheDialogResets() {
        ImportRun run;
        const QString path = run.folder.writeFile(u"bill.csv"_qs, numberedCsv(3));
        run.pick(path);
        QCOMPARE(run.controller->view(), u"rows"_qs);
        run.pick(std::nullopt);
        QCOMPARE(run.controller->view(), u"start"_qs);
        QCOMPARE(run.controller->rows()->rowCount(), 0);

        // The worker is held until the dialog has been reset, so the read ends after it
        // however fast the machine reads.
        QThreadPool& workers = *QThreadPool::globalInstance();
        const int formerWorkers = workers.maxThreadCount();
        workers.setMaxThreadCount(1);
        QSemaphore held;
        workers.start([&held] { held.acquire(); });
        run.platform.fileDialog->answers.push_back(path);
        QCoro::Task<> reading = run.controller->runPickAndParse();
        QCOMPARE(run.controller->view(), u"reading"_qs);
        run.controller->reset();
        held.release();
        syncAwait(std::move(reading));
        workers.setMaxThreadCount(formerWorkers);
        QCOMPARE(run.controller->view(), u"start"_qs);
        QCOMPARE(run.controller->rows()->rowCount(), 0);
    }
};

QTEST_MAIN(TestImportDialogController)
#include "tst_import_dialog_controller.moc"
