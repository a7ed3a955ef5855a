/*
 * Drives the import dialog's controller through the path a user takes: a file is picked, read into
 * ticked rows, perhaps after a choice of sheet, and the ticked rows are stored in the open
 * project. The file dialog is faked, while the picked files are real ones written to the
 * workspace's folder. Expectations look at the controller's view names and texts, at the sheet's
 * state and at the store, so a refused import has to leave the last two empty. The order is fixed:
 * language first, then the pick, then the sheet choice where one is asked for, then the import.
 */
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/language_notifier.h"
#include "presentation/widgets/import/import_dialog_controller.h"
#include "services/exports/excel_export_service.h"
#include "support/app/app_workspace.h"
#include "support/fake_platform.h"
#include "support/libreoffice_recalc.h"
#include "support/named_pipe.h"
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
    // The fake platform and the project have to be in place before the controller is built over
    // the container. English is the starting language because many tests compare English texts. A
    // test that needs another language sets it on the same notifier before its pick, so the
    // controller must not keep the language it was built under.
    ImportRun() {
        container.languageNotifierProvider().setCode(QStringLiteral("en"));
        container.replacePlatform(platform.facilities());
        openProject(QStringLiteral("project-1"));
        settledSheet();
        controller = std::make_unique<ImportDialogController>(container);
    }

    /// Picks the file in the file dialog and waits for the read.
    void pick(const std::optional<QString>& path) {
        // The answer is queued before the run, because the fake dialog takes its answers from this
        // list; std::nullopt stands for a cancelled dialog. The wait lets a test check the view on
        // the next line. For a workbook with several sheets the run ends with the choice still
        // open, and runChooseSheet has to follow.
        platform.fileDialog->answers.push_back(path);
        syncAwait(controller->runPickAndParse());
    }

    // Reads the descriptions from the notifier's state, in sheet order. The store is a separate
    // witness, read with storedRows, and tests of a refused import check both.
    QStringList sheetDescriptions() {
        QStringList descriptions;
        for (const ComputationRow& row : settledSheet().state().rows.toList()) {
            descriptions << row.description;
        }
        return descriptions;
    }

    // Members are destroyed in reverse order, so the controller goes before the fake platform, and
    // both go before the workspace they were built on. Swapping these two declarations would turn
    // that round.
    FakePlatform platform;
    std::unique_ptr<ImportDialogController> controller;
};

// Line i has quantity i and price 10, so numberedCsv(2) gives "Row 1,m2,1,10" and "Row 2,m2,2,10".
// The number in a description therefore tells which line a stored row came from.
QByteArray numberedCsv(int lines) {
    QByteArray csv = "Description,Unit,Quantity,Price\n";
    for (int i = 1; i <= lines; ++i) {
        csv += "Row " + QByteArray::number(i) + ",m2," + QByteArray::number(i) + ",10\n";
    }
    return csv;
}

// A plain function pointer, possible because the fixture's function is static. It builds cells
// that hold their text in place, so the sheets made here need no shared string table.
const auto inlineCell = &XlsxFixture::inlineCell;

// A sheet's rows: a header, then one row per description.
QString sheetRows(const QStringList& descriptions) {
    // The header is written whatever the list holds. An empty list gives a sheet with a header and
    // nothing under it, which is the "sheet without data" case further down.
    QString xml = QStringLiteral("<row r=\"1\">") + inlineCell(u"A1"_qs, u"Description"_qs) +
                  inlineCell(u"B1"_qs, u"Price"_qs) + QStringLiteral("</row>");
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        // Spreadsheet rows count from 1 and the header has row 1, so the description at index 0
        // goes to A2 and its price to B2.
        const QString n = QString::number(i + 2);
        // Each arg() applies to its own literal and not to the joined text, so a description
        // containing "%1" would stay as it is. The price is a number cell, unlike the text cells
        // around it.
        xml += QStringLiteral("<row r=\"%1\">").arg(n) + inlineCell(u"A"_qs + n, descriptions[i]) +
               QStringLiteral("<c r=\"B%1\"><v>5</v></c></row>").arg(n);
    }
    return xml;
}

// Fills what the subtitle test varies: price, quantity, unit and section. An empty optional means
// that the file gave no quantity, which is not the same as a quantity of 0. The description is a
// filler that none of the expected subtitles contains.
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

/// A row of the sheet as the surveyor measured it.
struct Measured {
    // The table below fills these fields by position, so their order is part of its meaning.
    // Exchanging two fields of the same type, such as length and width, would still compile and
    // would change what the rows measure.
    QString description;
    CategoryType category;
    CalcMode mode;
    double multiplier;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> height;
    double unitPrice;
    // From here on the fields have defaults, so a table row may stop after its price, as the first
    // one does. An empty pair of braces in the table leaves an optional without a value and a text
    // empty.
    std::optional<double> manualQuantity = std::nullopt;
    QString notes{};
    QString sectionName{};
    std::optional<QString> customNote = std::nullopt;
};

// Every calculation mode, with multipliers, manual quantities, notes, the three categories (a
// custom note with its note and one without), and sections as the sheet names them, after rows
// without one; the last two are rows whose dimensions alone give their quantity.
QList<ComputationRow> measuredSheet() {
    constexpr CategoryType built = CategoryType::newConstruction;
    constexpr CategoryType demolished = CategoryType::demolition;
    constexpr CategoryType noted = CategoryType::customNote;
    // The positions matter to the round-trip test. It checks the first two rows against fixed
    // figures, 2 × 20 × 3 × 8 = 960 for the first amount and 2 × (10 + 5) = 30 for the second
    // quantity, and it expects the last two to come back without a manual quantity. A new row
    // belongs between them.
    const QList<Measured> measured{
        {u"Peinture"_qs, built, CalcMode::area, 2, 20.0, 3.0, {}, 8},
        {u"Plinthe"_qs, demolished, CalcMode::perimeter, 1, 10.0, 5.0, {}, 3, {}, u"Bois"_qs},
        {u"Regard"_qs, built, CalcMode::circular, 1, 1.5, {}, {}, 20, {}, {}, u"plumbing"_qs},
        {u"Scellement"_qs, demolished, CalcMode::count, 7, 2.0, {}, {}, 15, {}, {}, u"plumbing"_qs},
        {u"Béton"_qs,
         built,
         CalcMode::volume,
         2,
         3.0,
         2.0,
         0.5,
         100,
         {},
         u"Dosé à 350"_qs,
         u"masonry"_qs},
        {u"Enduit"_qs, demolished, CalcMode::volume, 1, 4.25, 0.3, 2.7, 18.4, 12.75,
         u"Deux couches"_qs, u"masonry"_qs},
        {u"Échafaudage"_qs, built, CalcMode::area, 3, {}, {}, {}, 250, 3.5, {}, u"rental"_qs},
        {u"Nettoyage du chantier"_qs,
         noted,
         CalcMode::area,
         2,
         12.0,
         4.0,
         {},
         2.5,
         {},
         {},
         u"elenco_prezzi"_qs,
         u"Provisoire"_qs},
        {u"Gardiennage"_qs,
         noted,
         CalcMode::area,
         1,
         {},
         {},
         {},
         300,
         2.0,
         {},
         u"elenco_prezzi"_qs},
        {u"Dalle"_qs,
         demolished,
         CalcMode::volume,
         1,
         2.0,
         3.0,
         1.5,
         10.25,
         {},
         {},
         u"elenco_prezzi"_qs},
        {u"Nettoyage"_qs, built, CalcMode::volume, 1, {}, {}, {}, 40, {}, {}, u"elenco_prezzi"_qs},
    };
    QList<ComputationRow> rows;
    for (const Measured& m : measured) {
        // The order number is taken before the row is appended, so the numbers run from 1 without
        // a gap. The description serves as id and therefore has to be unique in the table. The
        // project is not the one the test opens: these rows go to the exporter and reach the open
        // project only through the file.
        rows.append(ComputationRow{.id = m.description,
                                   .projectId = u"project-0"_qs,
                                   .orderNumber = static_cast<int>(rows.size()) + 1,
                                   .description = m.description,
                                   .category = m.category,
                                   .customNote = m.customNote,
                                   .multiplier = m.multiplier,
                                   .length = m.length,
                                   .width = m.width,
                                   .height = m.height,
                                   .unitPrice = m.unitPrice,
                                   .sectionName = m.sectionName,
                                   .manualQuantity = m.manualQuantity,
                                   .calcMode = m.mode,
                                   .notes = m.notes});
    }
    return rows;
}

// A table as CSV with commas, a field holding a separator between double quotes.
QByteArray csvOf(const LibreOfficeRecalc::Table& table) {
    QByteArray csv;
    for (const QStringList& line : table) {
        QStringList fields;
        for (const QString& cell : line) {
            // Without the quotes a figure with a decimal comma, such as 12,5, would split into two
            // fields and shift the rest of its line. The semicolon is quoted too, since the reader
            // also takes files separated by semicolons.
            fields << (cell.contains(u',') || cell.contains(u';') ? u'"' + cell + u'"' : cell);
        }
        // The text has to be UTF-8, because the controller refuses a CSV file in another encoding,
        // and the descriptions hold accented letters.
        csv += fields.join(u',').toUtf8() + '\n';
    }
    return csv;
}

} // namespace

// Qt Test runs each private slot as a test, and runs it once per row of the slot with the same
// name and the suffix "_data". Tests that need the controller build their own ImportRun, so no
// project, tick or language carries over from one to the next.
class TestImportDialogController : public QObject {
    Q_OBJECT

private slots:
    // Ten lines of which two have no description: eight rows, every one ticked; clearing every
    // tick disables the import and turns the toggle to "Select All".
    void readsACsvFileWithEveryRowTicked() {
        ImportRun run;
        // Attached before the pick, so the model's signals are checked while the rows are filled
        // in and while ticks change. A breach of the model rules fails this test.
        QAbstractItemModelTester tester(run.controller->rows(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(run.controller->view(), u"start"_qs);
        QByteArray csv = numberedCsv(8);
        // The two added lines lack a description in different ways: the first has an empty field,
        // the second an empty pair of quotes. Both count as skipped, so ten lines give 8 rows and
        // 2 skipped.
        csv += ",m2,1,1\n\"\",ml,2,2\n";
        run.pick(run.folder.writeFile(u"bill.csv"_qs, csv));
        // The list holds a single request, so this also proves that the dialog was opened once.
        // The extensions are compared in order.
        QCOMPARE(run.platform.fileDialog->requests,
                 QList<QStringList>{(QStringList{u"csv"_qs, u"tsv"_qs, u"xlsx"_qs})});
        QCOMPARE(run.platform.fileDialog->labels, QStringList{u"Bills of quantities"_qs});
        // The dialog starts in the documents folder, where the exports are written.
        QCOMPARE(run.platform.fileDialog->startFolders,
                 QStringList{run.folder.folders()->documentsPath()});

        QCOMPARE(run.controller->view(), u"rows"_qs);
        QCOMPARE(run.controller->countText(), u"8 rows"_qs);
        QCOMPARE(run.controller->skippedText(), u"2 skipped"_qs);
        QCOMPARE(run.controller->importText(), u"Import (8)"_qs);
        QCOMPARE(run.controller->toggleText(), u"Deselect All"_qs);
        QVERIFY(run.controller->canImport());
        QCOMPARE(run.controller->rows()->rowCount(), 8);

        // With all eight ticked the toggle clears them. The rows stay in the model, so the count
        // in the button text falls to 0 while the list remains.
        run.controller->toggleAll();
        QCOMPARE(run.controller->importText(), u"Import (0)"_qs);
        QVERIFY(!run.controller->canImport());
        QCOMPARE(run.controller->toggleText(), u"Select All"_qs);
        // The import returns the number of rows it added, or -1 when it added none. Running it
        // with nothing ticked has to be harmless even though the button would be disabled.
        QCOMPARE(syncAwait(run.controller->runImportSelected()), -1);
        // One tick out of eight is not enough to turn the toggle: it still offers to select, and
        // the next toggleAll() ticks the other seven instead of clearing the one.
        run.controller->setChecked(3, true);
        QCOMPARE(run.controller->toggleText(), u"Select All"_qs);
        run.controller->toggleAll();
        QCOMPARE(run.controller->toggleText(), u"Deselect All"_qs);
    }

    // Ticked fifth, first and third: stored first, third, fifth in one undo step.
    void importsTheTickedRowsInRowOrderAsOneStep() {
        ImportRun run;
        run.pick(run.folder.writeFile(u"bill.csv"_qs, numberedCsv(5)));
        // A read leaves every row ticked, so the ticks are cleared first. The indexes count from
        // 0, so 4, 0 and 2 are "Row 5", "Row 1" and "Row 3", ticked in an order that the import
        // must not follow.
        run.controller->toggleAll();
        for (const int index : {4, 0, 2}) {
            run.controller->setChecked(index, true);
        }
        QCOMPARE(syncAwait(run.controller->runImportSelected()), 3);
        const QStringList added{u"Row 1"_qs, u"Row 3"_qs, u"Row 5"_qs};
        QCOMPARE(run.sheetDescriptions(), added);
        QCOMPARE(run.storedRows(u"project-1"_qs).size(), 3);

        ComputationNotifier& sheet = run.settledSheet();
        // A single undo has to empty the sheet and leave nothing more to undo. Were each row a
        // step of its own, "Row 1" and "Row 3" would still be there.
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(run.sheetDescriptions(), QStringList());
        QVERIFY(!sheet.undoRedo().canUndo());
    }

    // The quantity of a row is the file's: a row without dimensions, or whose dimensions give
    // another quantity, takes it as its manual quantity, so the amount is the file's. Notes go
    // to the row's notes.
    void keepsTheFileQuantityAndNotes() {
        ImportRun run;
        // Fields are separated by semicolons, so "2,5" is one cell and reads as 2.5, giving 2.5 ×
        // 120 = 300. The second line measures 2 × 3 = 6 but states 9: the row keeps both
        // dimensions, takes 9 as its manual quantity and amounts to 9 × 10 = 90.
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
        QCOMPARE(rows[1].length, std::optional(2.0));
        QCOMPARE(rows[1].width, std::optional(3.0));
        QCOMPARE(rows[1].manualQuantity, std::optional(9.0));
        QCOMPARE(rows[1].total(), 90.0);
        // What the store holds reads back the same.
        const QList<ComputationRow> stored = run.storedRows(u"project-1"_qs);
        QCOMPARE(stored.at(0).manualQuantity, std::optional(2.5));
        QCOMPARE(stored.at(0).notes, u"Dosé à 350"_qs);
    }

    // Cells of number columns that read as no number are counted, and the dialog says so over
    // the rows, before they are added; empty cells are no such cells, English figures are read.
    void saysHowManyNumberCellsItCouldNotRead_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("said");
        // The three unread cells are "12 €", "abc" and "x". The commas do not read alike: "2,5" in
        // the quantity column is 2.5, while "1,234.56" in the price column is 1234.56. The last
        // line is empty but for its description and adds nothing to the count.
        const QByteArray three = "Description,Quantity,Unit price,Length\n"
                                 "Béton,\"2,5\",12 €,\n"
                                 "Mur,abc,\"1,234.56\",x\n"
                                 "Sol,,,\n";
        QTest::newRow("en, three") << u"en"_qs << three << 3
                                   << u"3 cells of number columns could not be read and count "
                                      "as 0"_qs;
        QTest::newRow("fr, three")
            << u"fr"_qs << three << 3
            << u"3 cellules de colonnes de nombres n'ont pas pu être lues et comptent pour 0"_qs;
        // Two commas in "1,234,567" can only group thousands, so the cell reads as 1234567 and
        // "n/a" is the one left unread. A count of one also brings out the singular sentence.
        QTest::newRow("it, one") << u"it"_qs
                                 << QByteArray("Description,Quantity\nA,\"1,234,567\"\nB,n/a\n")
                                 << 1
                                 << u"1 cella di una colonna di numeri non è stata letta e vale "
                                    "0"_qs;
        QTest::newRow("en, none") << u"en"_qs << QByteArray("Description,Quantity\nA,3\nB,\n") << 0
                                  << QString();
    }
    void saysHowManyNumberCellsItCouldNotRead() {
        QFETCH(QString, language);
        QFETCH(QByteArray, csv);
        QFETCH(int, unread);
        QFETCH(QString, said);
        ImportRun run;
        run.container.languageNotifierProvider().setCode(language);
        run.pick(run.folder.writeFile(u"bill.csv"_qs, csv));
        QCOMPARE(run.controller->view(), u"rows"_qs);
        QCOMPARE(run.controller->unreadCount(), unread);
        QCOMPARE(run.controller->unreadText(), said);
        // With nothing else to report, the text over the rows is the unread sentence alone, and it
        // is empty when the count is 0. Unread cells do not block the import.
        QCOMPARE(run.controller->errorsText(), said);
        QVERIFY(run.controller->canImport());
        // The figures are checked on the English run alone, since the French one reads the same
        // bytes. They show that an unread cell in a line leaves its readable neighbours intact.
        if (language == u"en" && unread == 3) {
            const QList<ImportedRow> rows = run.controller->rows()->rows();
            QCOMPARE(rows[0].quantity, std::optional(2.5));
            QCOMPARE(rows[1].unitPrice, 1234.56);
        }
        if (language == u"it") {
            QCOMPARE(run.controller->rows()->rows().constFirst().quantity,
                     std::optional(1234567.0));
        }
    }

    // Cells that read two ways are counted by the convention they were read in, and the
    // dialog says so beside the unread count: the quantity column is English by "1,234.5",
    // the price column French by "12,50", the total column has nothing to decide by.
    void saysHowItReadTheCellsThatReadTwoWays_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("said");
        // The parts come in a fixed order, joined by "; ": unread cells, those read with a decimal
        // point, those read with a decimal comma. The counts 1, 2 and 1 bring out the singular and
        // the plural form in one sentence.
        QTest::newRow("en") << u"en"_qs
                            << u"1 cell of a number column could not be read and counts as 0; "
                               "2 cells that read two ways were read with a decimal point, as "
                               "1,234.5; 1 cell that reads two ways was read with a decimal "
                               "comma, as 1.234,5"_qs;
        QTest::newRow("fr")
            << u"fr"_qs
            << u"1 cellule d'une colonne de nombres n'a pas pu être lue et compte pour 0; "
               "2 cellules lisibles de deux façons ont été lues avec un point décimal, comme "
               "1,234.5; 1 cellule lisible de deux façons a été lue avec une virgule décimale, "
               "comme 1.234,5"_qs;
        QTest::newRow("it")
            << u"it"_qs
            << u"1 cella di una colonna di numeri non è stata letta e vale 0; 2 celle leggibili "
               "in due modi sono state lette con il punto decimale, come 1,234.5; 1 cella "
               "leggibile in due modi è stata letta con la virgola decimale, come 1.234,5"_qs;
    }
    void saysHowItReadTheCellsThatReadTwoWays() {
        QFETCH(QString, language);
        QFETCH(QString, said);
        ImportRun run;
        run.container.languageNotifierProvider().setCode(language);
        // "1,2,3" is the unread cell. "1,234" and "2,500" are the two read with a decimal point,
        // settled by "1,234.5" in their column. "1,250" stands alone under the total and is the
        // one read with a decimal comma, as 1.25. "1,234.5" and "12,50" read one way and are not
        // counted.
        run.pick(run.folder.writeFile(u"bill.tsv"_qs, "Description\tQuantity\tUnit price\tTotal\n"
                                                      "Béton\t1,234.5\t12,50\t\n"
                                                      "Mur\t1,234\t1,2,3\t\n"
                                                      "Sol\t2,500\t\t1,250\n"));
        QCOMPARE(run.controller->view(), u"rows"_qs);
        const QList<ImportedRow> rows = run.controller->rows()->rows();
        QCOMPARE(rows[1].quantity, std::optional(1234.0));
        QCOMPARE(rows[2].quantity, std::optional(2500.0));
        // The last line has no unit price, so it is worked out as the total divided by the
        // quantity. The result shows both conventions at once: 1.25 from the total column over
        // 2500 from the quantity column.
        QCOMPARE(rows[2].unitPrice, 1.25 / 2500.0);
        QCOMPARE(run.controller->errorsText(), said);
    }

    // The sheet exported as a workbook in each language, and that workbook saved as CSV by a
    // spreadsheet program (which computes every formula again), come back row by row with the
    // sheet's descriptions, categories, sections, quantities, prices and amounts; rows whose
    // dimensions give their quantity keep it measured.
    void keepsTheQuantitiesAndAmountsOfAnExportedSheet_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("asCsv");
        QTest::newRow("workbook, en") << u"en"_qs << false;
        QTest::newRow("workbook, fr") << u"fr"_qs << false;
        QTest::newRow("workbook, it") << u"it"_qs << false;
        QTest::newRow("workbook saved as CSV, fr") << u"fr"_qs << true;
    }
    void keepsTheQuantitiesAndAmountsOfAnExportedSheet() {
        QFETCH(QString, language);
        QFETCH(bool, asCsv);
        ImportRun run;
        const QList<ComputationRow> sheet = measuredSheet();
        const AppLocalizations tr = AppLocalizations::of(language);
        // The sheet's name is translated, so it is looked up in the same language the workbook is
        // built in. Both branches use it, one to find the recalculated table, the other to answer
        // the sheet choice.
        const QString computation = tr.lookup(u"exportComputationSheet");
        const QByteArray workbook =
            ExcelExportService::build(ProjectConfig{}, sheet, tr, QDate(2025, 3, 5));
        if (asCsv) {
            if (!LibreOfficeRecalc::available()) {
                // The skip ends this data row alone; the workbook rows need no spreadsheet program
                // and still run.
                QSKIP("LibreOffice is not installed");
            }
            const auto tables = LibreOfficeRecalc::recalculate(workbook);
            // The result is tested before it is used, since it may hold no tables, and the lookup
            // that follows needs the translated sheet to be among them.
            QVERIFY(tables && tables->contains(computation));
            run.pick(run.folder.writeFile(u"BoQ.csv"_qs, csvOf(tables->value(computation))));
        } else {
            run.pick(run.folder.writeFile(u"BoQ.xlsx"_qs, workbook));
            // The exported workbook has more than one sheet, so the pick stops at the question.
            // There are no rows to import until the sheet has been chosen.
            QVERIFY(run.controller->choosingSheet());
            syncAwait(run.controller->runChooseSheet(computation));
        }
        QCOMPARE(run.controller->view(), u"rows"_qs);
        QCOMPARE(run.controller->unreadCount(), 0);
        // A read ticks every row, so the import returns the full size of the sheet. A smaller
        // number would mean that a line was skipped on the way.
        QCOMPARE(syncAwait(run.controller->runImportSelected()), static_cast<int>(sheet.size()));

        const QList<ComputationRow> imported = run.settledSheet().state().rows.toList();
        QCOMPARE(imported.size(), sheet.size());
        // The project was empty, so the row at index i has to be the one exported at index i. The
        // description is compared first, so that a shifted row is reported as such and not as a
        // wrong figure.
        for (qsizetype i = 0; i < sheet.size(); ++i) {
            const ComputationRow& was = sheet[i];
            const ComputationRow& row = imported[i];
            const QByteArray line = was.description.toUtf8();
            QCOMPARE(row.description, was.description);
            QVERIFY2(row.category == was.category, line.constData());
            QCOMPARE(row.customNote, was.customNote);
            QCOMPARE(row.sectionName, was.sectionName);
            QCOMPARE(row.fullDescription(), was.fullDescription());
            // Quantities and amounts are worked out again on the way, so they may differ in the
            // last digits and are compared with a relative tolerance. The unit price is carried
            // over as it stands and has to be equal. A failure prints 17 significant digits,
            // enough to tell any two doubles apart.
            QVERIFY2(qFuzzyCompare(row.quantity(), was.quantity()),
                     line + " quantity " + QByteArray::number(row.quantity(), 'g', 17));
            QVERIFY2(row.unitPrice == was.unitPrice, line.constData());
            QVERIFY2(qFuzzyCompare(row.total(), was.total()),
                     line + " amount " + QByteArray::number(row.total(), 'g', 17));
            QCOMPARE(row.notes, was.notes);
            // The dimensions stay on the row, and drive its quantity where they give it.
            QVERIFY2(row.length == was.length && row.width == was.width && row.height == was.height,
                     line.constData());
            // The comparison with != acts as an exclusive or. The last two rows must have no
            // manual quantity, and each row before them must have one, including those exported
            // with dimensions alone, such as the first.
            const bool measuredByDimensions = i >= sheet.size() - 2;
            QVERIFY2(row.manualQuantity.has_value() != measuredByDimensions, line.constData());
        }
        // These two figures are fixed and not taken from the exported rows. An error that changed
        // both sides of the loop's comparisons alike would show here.
        QCOMPARE(imported[0].total(), 960.0);
        QCOMPARE(imported[1].quantity(), 30.0);
    }

    // A workbook of another program with a category column and bracketed descriptions reads
    // as before: the column is the section, the description is kept whole, every row is new
    // construction.
    void readsAnotherProgramsWorkbookAsBefore() {
        ImportRun run;
        XlsxFixture book;
        // With a single sheet the pick goes straight to the rows. The price is a text cell holding
        // "12", and the third row has a description and no other cell, so its section comes back
        // empty.
        book.sheets = {
            {u"Devis"_qs, u"<row r=\"1\">"_qs + inlineCell(u"A1"_qs, u"Désignation"_qs) +
                              inlineCell(u"B1"_qs, u"Catégorie"_qs) +
                              inlineCell(u"C1"_qs, u"PU"_qs) + u"</row><row r=\"2\">"_qs +
                              inlineCell(u"A2"_qs, u"[Lot 2] Démolition cloison"_qs) +
                              inlineCell(u"B2"_qs, u"Demolition"_qs) +
                              inlineCell(u"C2"_qs, u"12"_qs) + u"</row><row r=\"3\">"_qs +
                              inlineCell(u"A3"_qs, u"Maçonnerie"_qs) + u"</row>"_qs}};
        run.pick(run.folder.writeFile(u"devis.xlsx"_qs, book.build()));
        QCOMPARE(run.controller->view(), u"rows"_qs);
        const QList<ImportedRow> rows = run.controller->rows()->rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].description, u"[Lot 2] Démolition cloison"_qs);
        QCOMPARE(rows[0].sectionName, u"Demolition"_qs);
        QVERIFY(rows[0].category == CategoryType::newConstruction);
        QCOMPARE(rows[1].description, u"Maçonnerie"_qs);
        QCOMPARE(rows[1].sectionName, QString());
    }

    // A pipe chosen in the file dialog is refused for what it is, in the user's language,
    // without being opened: reading it would wait for a writer for good.
    void refusesWhatIsNotARegularFile_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("csv, en")
            << u"pipe.csv"_qs << u"en"_qs
            << u"\"pipe.csv\" is not a regular file (it may be a folder, a pipe or a device) and "
               "was not read."_qs;
        // The extension in capitals has to be recognised as well, and the message repeats the name
        // as it was picked, inside the quotation marks of the language.
        QTest::newRow("tsv, fr")
            << u"pipe.TSV"_qs << u"fr"_qs
            << u"« pipe.TSV » n'est pas un fichier ordinaire (peut-être un dossier, un tube ou un "
               "périphérique) : il n'a pas été lu."_qs;
        QTest::newRow("xlsx, it")
            << u"pipe.xlsx"_qs << u"it"_qs
            << u"\"pipe.xlsx\" non è un file ordinario (forse una cartella, una pipe o un "
               "dispositivo): non è stato letto."_qs;
    }
    void refusesWhatIsNotARegularFile() {
        QFETCH(QString, fileName);
        QFETCH(QString, language);
        QFETCH(QString, message);
        ImportRun run;
        run.container.languageNotifierProvider().setCode(language);
        XlsxFixture book;
        book.sheets = {{u"Calcul"_qs, sheetRows({u"From the pipe"_qs})}};
        // The pipe has a readable workbook or CSV to offer, so a controller that did open it would
        // end up with rows and not with an error. The content follows the file name because the
        // extension decides how a file is read.
        NamedPipe pipe(run.folder.filePath(fileName),
                       fileName.endsWith(u"xlsx"_qs) ? book.build() : numberedCsv(2));
        // Checked before the pick: without a pipe in place the path would name nothing, and the
        // refusal under test would not be reached.
        QVERIFY(pipe.made());
        run.pick(pipe.path());
        QCOMPARE(run.controller->view(), u"error"_qs);
        QCOMPARE(run.controller->error(), message);
        QVERIFY(!pipe.opened());
    }

    void offersTheSheetsOfAWorkbook_data() {
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("firstRow");
        // An empty choice stands for a question closed without a pick, and the proposed sheet is
        // then read. The proposal is the sheet called "calcul" in any mix of capitals, here
        // "Calcul" and "CALCUL", or else the first.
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
            // The descriptions start with the name of their sheet, so the first row read tells
            // which sheet it came from.
            fixture.sheets.append({name, sheetRows({name + u" 1"_qs, name + u" 2"_qs})});
        }
        // The question is raised while the pick runs, so a spy attached afterwards would miss it.
        QSignalSpy asked(run.controller.get(), &ImportDialogController::sheetChoiceRequested);
        run.pick(run.folder.writeFile(u"book.XLSX"_qs, fixture.build()));
        QCOMPARE(run.controller->choosingSheet(), asks);
        QCOMPARE(asked.size(), asks ? 1 : 0);
        if (asks) {
            // The view stays on "reading" while the question is open. It turns to "rows" after
            // runChooseSheet, which has to be called even when nothing was picked.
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
        // A file that is no workbook at all gives the same message as a workbook without sheets.
        // The extension alone sends it to the workbook reader.
        QTest::newRow("not a workbook") << u"fake.xlsx"_qs << QByteArray("plain text")
                                        << u"error"_qs << u"No sheets found in workbook"_qs;
        QTest::newRow("sheet without data")
            << u"header.xlsx"_qs << headerOnly.build() << u"error"_qs
            << u"No data found in sheet \"Calcul\""_qs;
        QTest::newRow("csv without a description column")
            << u"prices.csv"_qs << QByteArray("Unit,Price\nm2,3\n") << u"noRows"_qs
            << u"No description column found. Expected: description, désignation, descrizione, "
               "designation, item, libellé, libelle"_qs;
    }
    void reportsWhatAFileDoesNotHold() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, view);
        QFETCH(QString, message);
        ImportRun run;
        run.pick(run.folder.writeFile(fileName, bytes));
        QCOMPARE(run.controller->view(), view);
        // The failures come out in two ways. The "error" view has one message in error(), while
        // the "noRows" view lists its reasons in errorLines(), as when a table was read but had no
        // column to take descriptions from.
        if (view == u"noRows") {
            QCOMPARE(run.controller->errorLines(), QStringList{message});
        } else {
            QCOMPARE(run.controller->error(), message);
        }
        QVERIFY(!run.controller->canImport());
    }

    // A file that is not UTF-8 text is refused in the user's language; the reader's own
    // sentence goes to the log.
    void notUtf8TextInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << u"en"_qs
                            << u"The file is not UTF-8 text. Save it again with the UTF-8 "
                               "encoding and pick it anew."_qs;
        QTest::newRow("fr") << u"fr"_qs
                            << u"Le fichier n'est pas un texte UTF-8. Enregistrez-le à nouveau "
                               "avec l'encodage UTF-8 puis choisissez-le."_qs;
        QTest::newRow("it") << u"it"_qs
                            << u"Il file non è un testo UTF-8. Salvalo di nuovo con la codifica "
                               "UTF-8 e selezionalo ancora."_qs;
    }
    void notUtf8TextInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, message);
        ImportRun run;
        run.container.languageNotifierProvider().setCode(language);
        // Announced before the read, because Qt Test matches messages as they arrive, and the test
        // fails if the warning never comes. The pattern is tied to the end of the line alone, so
        // text in front of the sentence is allowed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The file is not valid UTF-8 text$"));
        // The byte E9 is "é" in Latin-1. In UTF-8 it opens a sequence of three bytes, and the "t"
        // that follows cannot continue one, so the text is invalid.
        run.pick(run.folder.writeFile(u"latin.csv"_qs, "Description\nB\xe9ton\n"));
        QCOMPARE(run.controller->view(), u"error"_qs);
        QCOMPARE(run.controller->error(), message);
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
        // The lines generated here all have a description, so the count shown equals the number
        // asked for.
        run.pick(run.folder.writeFile(u"bill.csv"_qs, numberedCsv(lines)));
        QCOMPARE(run.controller->view(), u"rows"_qs);
        QCOMPARE(run.controller->countText(), expected);
    }

    void subtitles_data() {
        QTest::addColumn<ImportedRow>("row");
        QTest::addColumn<QString>("subtitle");
        // Figures are shown with two decimals. A price of 0 or below becomes "-", and so does a
        // missing quantity, which keeps its unit: "- ml". The section is added when there is one,
        // without a trailing separator when there is none.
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
        // The function is static and works from the row alone, so this test needs neither a
        // project nor a controller.
        QCOMPARE(ImportRowsModel::subtitle(row), subtitle);
    }

    // The store refuses the third row: nothing is added, the dialog says why and can try again.
    void aRefusedRowAddsNothing() {
        ImportRun run;
        // The trigger fires on the third insert, after two rows have gone in, so the empty store
        // at the end shows that those two were taken back. The text it raises speaks of a full
        // disk, and the expected sentence is the translated one for that case.
        run.inspect().exec("CREATE TRIGGER refuse_third BEFORE INSERT ON computation_rows "
                           "WHEN NEW.description = 'Row 3' "
                           "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        run.pick(run.folder.writeFile(u"bill.csv"_qs, numberedCsv(4)));
        QCOMPARE(syncAwait(run.controller->runImportSelected()), -1);
        QCOMPARE(run.controller->importError(),
                 u"The disk is full: the change could not be saved. Free some space and try "
                 "again."_qs);
        // The rows and their ticks survive the failure, so the user can free space and import
        // again without picking the file a second time.
        QCOMPARE(run.controller->view(), u"rows"_qs);
        QVERIFY(run.controller->canImport());
        QCOMPARE(run.sheetDescriptions(), QStringList());
        QCOMPARE(run.storedRows(u"project-1"_qs).size(), 0);
    }

    // Two lines each finite whose amounts together pass the largest double: refused whole
    // with the sheet's message, so no total of the sheet or of a document is ever infinite.
    void rowsTooLargeTogetherAreRefused() {
        ImportRun run;
        // The largest double is about 1.8e308. Each amount of 1e308 fits, but their sum of 2e308
        // would overflow to infinity. The file itself reads without complaint, and the refusal
        // comes at the import, where the rows are added up.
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
        // The cancelled pick follows a successful one, so it also has to clear the three rows that
        // were already shown.
        run.pick(std::nullopt);
        QCOMPARE(run.controller->view(), u"start"_qs);
        QCOMPARE(run.controller->rows()->rowCount(), 0);

        // The worker is held until the dialog has been reset, so the read ends after it
        // however fast the machine reads.
        QThreadPool& workers = *QThreadPool::globalInstance();
        const int formerWorkers = workers.maxThreadCount();
        // With one thread in the pool and that thread blocked on the semaphore, the read can be
        // queued but cannot start. The semaphore is captured by reference and has to outlive the
        // blocking job.
        workers.setMaxThreadCount(1);
        QSemaphore held;
        workers.start([&held] { held.acquire(); });
        run.platform.fileDialog->answers.push_back(path);
        // The coroutine runs as far as its first wait before the call returns, so the view is
        // already "reading" on the next line. Awaiting it here would hang, because the pool's one
        // thread is still held.
        QCoro::Task<> reading = run.controller->runPickAndParse();
        QCOMPARE(run.controller->view(), u"reading"_qs);
        run.controller->reset();
        // Released after the reset and before the wait: earlier, the read could finish first and
        // prove nothing; later, the wait would never end.
        held.release();
        // The dropped read is still awaited, so that it has run to its end before the view is
        // checked and before the controller it works on is destroyed.
        syncAwait(std::move(reading));
        // The pool is shared by the whole process, so the tests that follow would otherwise read
        // with a single worker.
        workers.setMaxThreadCount(formerWorkers);
        QCOMPARE(run.controller->view(), u"start"_qs);
        QCOMPARE(run.controller->rows()->rowCount(), 0);
    }
};

// The test class is declared in a source file and not in a header, so the code generated for its
// Q_OBJECT macro is included below, where the class is already complete.
QTEST_MAIN(TestImportDialogController)
#include "tst_import_dialog_controller.moc"
