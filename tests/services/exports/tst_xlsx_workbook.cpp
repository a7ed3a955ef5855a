/*
 * Builds small workbooks, finishes them to bytes and reads those bytes back to see what a
 * spreadsheet program would find. Sheets are added to a workbook first, cells are written through
 * the returned sheet objects, and finish closes the work and may be called once. The remaining
 * tests cover input that must be refused with an AppException and the temporary files a workbook
 * keeps while it is being built. Each test makes its own workbook, so none depends on another
 * having run.
 */
#include "core/errors/app_exceptions.h"
#include "services/exports/xlsx_workbook.h"
#include "support/test_folder.h"
#include "support/xlsx_inspect.h"

#include <QDir>
#include <QtTest>

#include <limits>

class TestXlsxWorkbook : public QObject {
    Q_OBJECT

private slots:
    void writesSheetsCellsAndLayout();
    void userTextStaysText_data();
    void userTextStaysText();
    void refusesInvalidSheetNames_data();
    void refusesInvalidSheetNames();
    void sharesOneFormatPerStyle();
    void refusesValuesThatAreNotNumbers();
    void leavesNoTemporaryFilesBehind();
};

// Writing counts rows and columns from 0, while the reader uses spreadsheet names and counts from
// 1: row 1, column 2 comes back as C2.
void TestXlsxWorkbook::writesSheetsCellsAndLayout() {
    XlsxWorkbook workbook;
    XlsxSheet first = workbook.addSheet(QStringLiteral("Cover"));
    // Both sheets are added before the first is filled, so an earlier sheet object must stay
    // usable after a later addSheet.
    XlsxSheet second = workbook.addSheet(QStringLiteral("Computation"));
    first.setColumnWidth(0, 25);
    first.setColumnWidth(1, 45);
    first.setRowHeight(0, 45);
    // The arguments are first row, first column, last row, last column, hence the merge A1:B1. The
    // accents, dash and superscript show that text outside ASCII survives.
    first.mergeText(0, 0, 0, 1, QStringLiteral("Métré — ²"),
                    {.bold = true, .fontSize = 18, .fontColour = 0xFFFFFF, .fillColour = 0x1565C0});
    second.writeNumber(1, 0, 2.5);
    second.writeNumber(1, 1, 4);
    // The 10 is the cached result, 2.5 * 4, which a reader sees without calculating.
    second.writeFormula(1, 2, QStringLiteral("=A2*B2"), 10, {.numberFormat = "#,##0.00"});
    second.writeBlank(2, 0, {.fillColour = 0xF5F5F5});

    const XlsxInspect::Workbook read = XlsxInspect::read(workbook.finish());
    // Sheets keep the order in which they were added.
    QCOMPARE(read.sheetNames, (QStringList{"Cover", "Computation"}));

    const XlsxInspect::Sheet& cover = read.sheet("Cover");
    QCOMPARE(cover.columnWidths.value(1), 25.0);
    QCOMPARE(cover.columnWidths.value(2), 45.0);
    QCOMPARE(cover.rowHeights.value(1), 45.0);
    QCOMPARE(cover.merges, QStringList{"A1:B1"});
    QCOMPARE(cover.cell("A1").text, QStringLiteral("Métré — ²"));
    QVERIFY(cover.cell("A1").look.bold);
    QCOMPARE(cover.cell("A1").look.fontSize, 18.0);
    QCOMPARE(cover.cell("A1").look.fontColour, QStringLiteral("FFFFFF"));
    QCOMPARE(cover.cell("A1").look.fillColour, QStringLiteral("1565C0"));

    const XlsxInspect::Sheet& sheet = read.sheet("Computation");
    QCOMPARE(sheet.cell("A2").kind, QStringLiteral("n"));
    QCOMPARE(sheet.cell("A2").number(), 2.5);
    const XlsxInspect::Cell product = sheet.cell("C2");
    // The equals sign belongs to the call only; the file stores the formula without it.
    QCOMPARE(product.formula, QStringLiteral("A2*B2"));
    QVERIFY(product.hasValue);
    QCOMPARE(product.number(), 10.0);
    QCOMPARE(product.look.numberFormat, QStringLiteral("#,##0.00"));
    // A blank cell has to exist in the file to carry its fill, yet it must hold no value.
    QVERIFY(sheet.has("A3"));
    QVERIFY(!sheet.cell("A3").hasValue);
    QCOMPARE(sheet.cell("A3").look.fillColour, QStringLiteral("F5F5F5"));
}

// The first four begin with characters that spreadsheet programs may take for the start of a
// formula. The markup row needs escaping in XML, and the last one must keep its tab and line
// break.
void TestXlsxWorkbook::userTextStaysText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("formula") << "=SUM(A1:A9)";
    QTest::newRow("plus") << "+33 6 12";
    QTest::newRow("minus") << "-2 m";
    QTest::newRow("at") << "@cell";
    QTest::newRow("markup") << "<b>Mur</b> & \"dalle\"";
    QTest::newRow("control") << "a\tb\nc";
}

// The text goes in both ways, as a plain cell in A1 and as a merged one from A2 to D2.
void TestXlsxWorkbook::userTextStaysText() {
    QFETCH(QString, text);
    XlsxWorkbook workbook;
    XlsxSheet sheet = workbook.addSheet(QStringLiteral("S"));
    sheet.writeText(0, 0, text);
    sheet.mergeText(1, 0, 1, 3, text);
    const XlsxInspect::Sheet read = XlsxInspect::read(workbook.finish()).sheets.value(0);
    for (const QString reference : {"A1", "A2"}) {
        const XlsxInspect::Cell cell = read.cell(reference);
        // In the xlsx format "s" marks a shared string, so the cell is text and not a number or a
        // formula result.
        QCOMPARE(cell.kind, QStringLiteral("s"));
        QCOMPARE(cell.text, text);
        QVERIFY(cell.formula.isEmpty());
    }
    // Searching the raw sheet also covers the cells under the merge, which the loop does not
    // visit.
    QVERIFY(!read.xml.contains("<f>"));
}

void TestXlsxWorkbook::refusesInvalidSheetNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("32 characters") << QString(32, u'x');
    QTest::newRow("slash") << "Mur/Dalle";
    QTest::newRow("brackets") << "[Lot]";
    QTest::newRow("question") << "Lot?";
    QTest::newRow("apostrophes") << "'Lot'";
    // This name is valid in itself and is refused only because the test adds a sheet called
    // "Cover" first.
    QTest::newRow("taken") << "Cover";
}

void TestXlsxWorkbook::refusesInvalidSheetNames() {
    QFETCH(QString, name);
    XlsxWorkbook workbook;
    workbook.addSheet(QStringLiteral("Cover"));
    // The refusal must leave the workbook usable, since the next call adds a valid sheet to it.
    // That name has 31 characters but 61 bytes in UTF-8, so the limit has to count characters.
    QVERIFY_THROWS_EXCEPTION(AppException, workbook.addSheet(name));
    // 31 characters, accents included, are fine.
    workbook.addSheet(QString(30, u'é') + u'1');
}

// A thousand styled cells use two distinct styles. If each write registered its own format, the
// style table would grow with the number of cells.
void TestXlsxWorkbook::sharesOneFormatPerStyle() {
    XlsxWorkbook workbook;
    XlsxSheet sheet = workbook.addSheet(QStringLiteral("S"));
    const XlsxStyle money{.horizontal = XlsxStyle::Align::right, .numberFormat = "#,##0"};
    const XlsxStyle bold{.bold = true, .fontSize = 9};
    for (int row = 0; row < 500; ++row) {
        sheet.writeNumber(row, 0, row, money);
        sheet.writeText(row, 1, QStringLiteral("t"), bold);
    }
    const QByteArray bytes = workbook.finish();
    const QByteArray styles = XlsxInspect::part(bytes, "xl/styles.xml").value();
    // The default format and the two styles.
    QVERIFY2(styles.contains("<cellXfs count=\"3\">"), styles.constData());
    const XlsxInspect::Sheet read = XlsxInspect::read(bytes).sheets.value(0);
    // The last row is read, so the shared format is shown to hold to the end of the sheet.
    QCOMPARE(read.cell("A500").look.numberFormat, QStringLiteral("#,##0"));
    QCOMPARE(read.cell("A500").look.horizontal, QStringLiteral("right"));
    QVERIFY(read.cell("B500").look.bold);
    QCOMPARE(read.cell("B500").look.fontSize, 9.0);
}

// NaN and infinity cannot be stored as a number in a cell, so the write itself must fail, for a
// cached formula result as well. A negative row is refused the same way.
void TestXlsxWorkbook::refusesValuesThatAreNotNumbers() {
    XlsxWorkbook workbook;
    XlsxSheet sheet = workbook.addSheet(QStringLiteral("S"));
    QVERIFY_THROWS_EXCEPTION(AppException,
                             sheet.writeNumber(0, 0, std::numeric_limits<double>::quiet_NaN()));
    QVERIFY_THROWS_EXCEPTION(
        AppException,
        sheet.writeFormula(0, 1, QStringLiteral("=1/0"), std::numeric_limits<double>::infinity()));
    QVERIFY_THROWS_EXCEPTION(AppException, sheet.writeNumber(-1, 0, 1));
}

void TestXlsxWorkbook::leavesNoTemporaryFilesBehind() {
    TestFolder folder;
    const QString root = folder.folders()->temporaryPath();
    // Lists the folder afresh on each call, hidden entries included, so that a file with a leading
    // dot is noticed too.
    const auto leftovers = [&] {
        return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    {
        // The inner scope matters: the workbook is destroyed at its end, before the folder is
        // checked again.
        XlsxWorkbook workbook(root);
        workbook.addSheet(QStringLiteral("S")).writeText(0, 0, QStringLiteral("x"));
        // One entry exists while the workbook is open, which proves that the later empty listing
        // is the result of a removal.
        QCOMPARE(leftovers().size(), 1);
        QVERIFY(!workbook.finish().isEmpty());
        // The contents can be taken once; a second finish throws instead of returning empty or
        // repeated bytes.
        QVERIFY_THROWS_EXCEPTION(AppException, workbook.finish());
    }
    QVERIFY2(leftovers().isEmpty(), qPrintable(leftovers().join(", ")));
    {
        // Abandoned half way, as when filling a sheet fails.
        XlsxWorkbook workbook(root);
        workbook.addSheet(QStringLiteral("S")).writeText(0, 0, QStringLiteral("x"));
    }
    // Here finish was never called, so the destructor alone has to remove the file.
    QVERIFY2(leftovers().isEmpty(), qPrintable(leftovers().join(", ")));
}

QTEST_GUILESS_MAIN(TestXlsxWorkbook)
#include "tst_xlsx_workbook.moc"
