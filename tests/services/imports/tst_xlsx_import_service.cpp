/*
 * Exercises reading .xlsx bytes: listing a workbook's sheets and turning one sheet into imported
 * rows. Workbooks are assembled in memory from sheet markup, shared strings and raw archive parts,
 * so that malformed or oversized content can be placed exactly where a test needs it. The bytes
 * then go to getSheetNames and parseSheet, which report unreadable input through an empty result
 * and an optional failure text, while ImportFile::read throws. Expected rows are built by helpers
 * and compared as texts, or field by field where only a few values matter.
 */
#include "core/errors/app_exceptions.h"
#include "imported_row_text.h"
#include "services/imports/import_file.h"
#include "services/imports/xlsx_import_service.h"
#include "support/test_folder.h"
#include "support/zip_builder.h"

#include <QFile>
#include <QtTest>

namespace {

// A plain function pointer, which lets the tests build a cell from a reference and a text without
// naming the fixture each time.
const auto inlineCell = &XlsxFixture::inlineCell;

// A header row of inline strings, from column A on.
QString headerRow(const QStringList& titles) {
    // The letter is computed from the title's index, so index 0 gives A1 and index 3 gives D1.
    // This holds for at most 26 titles, since the character after Z is not a column letter.
    QString cells;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        cells += inlineCell(QChar(char16_t(u'A' + i)) + QStringLiteral("1"), titles[i]);
    }
    return QStringLiteral("<row r=\"1\">") + cells + QStringLiteral("</row>");
}

// Fixes the layout that many tests build on: description in A, unit in B, quantity in C and unit
// price in D. Reordering these titles would change what their C and D cells mean.
const QString plainHeader = headerRow({QStringLiteral("Description"), QStringLiteral("Unit"),
                                       QStringLiteral("Qty"), QStringLiteral("PU")});

// A workbook with one sheet whose rows are given.
QByteArray oneSheet(const QString& rows, const QStringList& shared = {}) {
    // The shared entries are markup with their own t elements, not bare text, which is how a test
    // can supply rich text runs or character references. Without them, a sheet can use only inline
    // strings and direct values.
    XlsxFixture fixture;
    fixture.sheets = {{QStringLiteral("Sheet1"), rows}};
    fixture.sharedItems = shared;
    return fixture.build();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table from which the slot of the same name fetches one row per run.
class TestXlsxImportService : public QObject {
    Q_OBJECT

private slots:
    // Covers a whole sheet in one pass, from header to finished rows, where the later tests
    // isolate single rules.
    void readsCalculSheetToExactRows() {
        // Shared strings (one of them rich text in two runs), inline strings, numbers, a
        // formula with and without a stored result, gaps, a styled empty cell, a row without
        // cells, a cell without a reference, and rows numbered out of order.
        const QStringList shared{
            QStringLiteral("<t>Désignation</t>"),
            QStringLiteral("<t>Quantité</t>"),
            QStringLiteral("<t>Prix unitaire</t>"),
            QStringLiteral("<t>Unité</t>"),
            QStringLiteral("<r><rPr><b/></rPr><t>Béton </t></r><r><t xml:space=\"preserve\">"
                           "armé &amp; coffré</t></r>"),
            QStringLiteral("<t>Gros œuvre</t>"),
            QStringLiteral("<t>Lot</t>"),
        };
        // Header cells point into the shared table: A1 holds index 0, B1 index 3, C1 index 1, D1
        // index 2 and F1 index 6, so the columns are description, unit, quantity, price and
        // section. Row 7 then reads as item 4, m³, 2.5 from the stored formula result, 120 and
        // item 5. E is left out to show that columns follow the references and not the count of
        // cells.
        const QString calcul = QStringLiteral(
            "<row r=\"1\" spans=\"1:6\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
            "t=\"s\"><v>3</v></c>"
            "<c r=\"C1\" t=\"s\"><v>1</v></c><c r=\"D1\" t=\"s\"><v>2</v></c>"
            "<c r=\"F1\" t=\"s\"><v>6</v></c></row>"
            "<row r=\"7\"><c r=\"A7\" t=\"s\"><v>4</v></c><c r=\"B7\" "
            "t=\"inlineStr\"><is><t>m³</t></is></c>"
            "<c r=\"C7\" s=\"2\"><f>2*1.25</f><v>2.5</v></c><c r=\"D7\"><v>120</v></c>"
            "<c r=\"F7\" t=\"s\"><v>5</v></c></row>"
            "<row r=\"3\" customHeight=\"1\"/>"
            "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Enduit &lt;ext&gt;</t></is></c>"
            "<c r=\"B4\" s=\"1\"/><c r=\"C4\"><f>SUM(X1:X2)</f></c>"
            "<c t=\"n\"><v>999</v></c><c r=\"D4\"><v>1.5E1</v></c></row>"
            "<row r=\"5\"><c r=\"A5\" t=\"s\"><v>42</v></c><c r=\"D5\"><v>-3</v></c></row>"
            "<row r=\"6\"><c r=\"B6\"><v>7</v></c></row>");
        // The sheet under test comes second, so a reader that took the first sheet whatever the
        // name would return the cover page instead.
        const QByteArray workbook =
            XlsxFixture{
                .sheets = {{QStringLiteral("Couverture"),
                            headerRow({QStringLiteral("Description")}) +
                                QStringLiteral("<row r=\"2\">") +
                                inlineCell(QStringLiteral("A2"), QStringLiteral("Page de garde")) +
                                QStringLiteral("</row>")},
                           {QStringLiteral("Calcul"), calcul}},
                .sharedItems = shared}
                .build();

        // Names come back in workbook order and not sorted: Couverture precedes Calcul.
        QCOMPARE(XlsxImportService::getSheetNames(workbook),
                 (QStringList{QStringLiteral("Couverture"), QStringLiteral("Calcul")}));

        // Price comes before quantity in the arguments of row. The section is set separately and
        // comes from column F, whose header is "Lot".
        ImportedRow beton = row(QStringLiteral("Béton armé & coffré"), 120.0, 2.5, UnitType::m3);
        beton.sectionName = QStringLiteral("Gros œuvre");
        // Price 1.5E1 is read as 15. The quantity stays unset because the formula in C4 has no
        // stored result, and the 999 in the cell without a reference must not end up in any
        // column.
        const ImportedRow enduit = row(QStringLiteral("Enduit <ext>"), 15.0);
        // A shared-string index beyond the table keeps its digits as the text.
        const ImportedRow beyond = row(QStringLiteral("42"), -3.0);
        // Rows keep the order of the markup, so row 7 precedes row 4. Row 3 has no cells and row 6
        // has only a unit cell, so neither has a description and neither yields a row.
        QCOMPARE(rowTexts(XlsxImportService::parseSheet(workbook, QStringLiteral("Calcul"))),
                 rowTexts({beton, enduit, beyond}));
        // A description header alone is enough for a sheet to be read; with no price column the
        // price is 0.
        QCOMPARE(rowTexts(XlsxImportService::parseSheet(workbook, QStringLiteral("Couverture"))),
                 rowTexts({row(QStringLiteral("Page de garde"), 0.0)}));
        // Sheet names match with case, so "calcul" finds nothing although "Calcul" exists.
        QCOMPARE(XlsxImportService::parseSheet(workbook, QStringLiteral("calcul")).size(), 0);
    }

    // A workbook's texts of numbers read by their column's convention, as in a CSV file: the
    // price column is English by "1,234.5", the quantity column French by "12,50".
    void textNumbersReadByTheirColumnsConvention() {
        // The cells are inline strings and not numeric cells, because only text leaves open which
        // of comma and point is the decimal sign.
        QString rows = plainHeader;
        const QStringList prices{u"1,234.5"_qs, u"2,500"_qs, u"7"_qs};
        const QStringList quantities{u"12,50"_qs, u"1.234"_qs, u"1,2,3"_qs};
        for (qsizetype i = 0; i < prices.size(); ++i) {
            // Row 1 is the header, so the first data index 0 becomes row 2 and the last becomes
            // row 4.
            const QString n = QString::number(i + 2);
            rows += u"<row r=\""_qs + n + u"\">"_qs + inlineCell(u"A"_qs + n, u"Poste "_qs + n) +
                    inlineCell(u"C"_qs + n, quantities[i]) + inlineCell(u"D"_qs + n, prices[i]) +
                    u"</row>"_qs;
        }
        const QList<ImportedRow> parsed =
            XlsxImportService::parseSheet(oneSheet(rows), u"Sheet1"_qs);
        QCOMPARE(parsed.size(), 3);
        // "1,234.5" can only be English, since the comma comes before the point. That settles the
        // column, so "2,500" below it reads as 2500 and not 2.5, and is counted as ambiguous
        // because on its own it fits both conventions.
        QCOMPARE(parsed[0].unitPrice, 1234.5);
        QCOMPARE(parsed[1].unitPrice, 2500.0);
        QCOMPARE(parsed[1].ambiguousEnglish, 1);
        // The same rule the other way round: "12,50" marks the column as French, so the point in
        // "1.234" groups thousands and gives 1234. Each column is judged on its own, even though
        // both conventions occur in one sheet.
        QCOMPARE(parsed[0].quantity, std::optional(12.5));
        QCOMPARE(parsed[1].quantity, std::optional(1234.0));
        QCOMPARE(parsed[1].ambiguousFrench, 1);
        // "1,2,3" fits neither convention. The row is kept with its quantity unset and the loss is
        // counted, so the caller can tell an unreadable number from an empty cell.
        QCOMPARE(parsed[2].quantity, std::nullopt);
        QCOMPARE(parsed[2].unreadNumbers, 1);
    }

    // Decoding has to be a single pass. An escaped ampersand followed by "lt;" becomes the literal
    // text "&lt;"; a second pass, or replacing the ampersand entity first, would turn it into "<".
    void decodesEntitiesOnce() {
        const QByteArray workbook =
            XlsxFixture{
                .sheets = {{QStringLiteral("R&amp;D &amp;lt;1&amp;gt;"),
                            plainHeader +
                                QStringLiteral("<row r=\"2\"><c r=\"A2\"><v>&amp;lt;b&amp;gt; "
                                               "&quot;x&quot; &apos;y&apos; &unknown; "
                                               "&amp</v></c></row>")}}}
                .build();
        const QStringList names = XlsxImportService::getSheetNames(workbook);
        QCOMPARE(names, QStringList{QStringLiteral("R&D &lt;1&gt;")});
        // The lookup takes the decoded name just as getSheetNames returned it, so both methods
        // must decode sheet names in the same way.
        const QList<ImportedRow> rows = XlsxImportService::parseSheet(workbook, names[0]);
        QCOMPARE(rows.size(), 1);
        // An unknown entity and an ampersand sequence without its semicolon are kept as written,
        // so no text is lost.
        QCOMPARE(rows[0].description, QStringLiteral("&lt;b&gt; \"x\" 'y' &unknown; &amp"));
    }

    void decodesNumericCharacterReferences() {
        // As a widely used writer stores every letter outside ASCII: the headers must still
        // find their columns and the texts read as they were typed.
        const QStringList shared{
            QStringLiteral("<t>D&#233;signation</t>"),
            QStringLiteral("<t>Unit&#xE9;</t>"),
            QStringLiteral("<t>Prix unitaire</t>"),
            QStringLiteral("<r><t>D&#233;capage </t></r><r><t>&#x1F9F1; &#38;lt;</t></r>"),
            QStringLiteral("<t>m&#179;</t>"),
        };
        // Row 2 takes its text from the shared table, row 3 from an inline string and row 4 from a
        // direct value, so references are decoded along each of the three paths. Row 1 does the
        // same for headers: "Quantité" is inline and the others are shared.
        const QString rows = QStringLiteral(
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
            "<c r=\"C1\" t=\"inlineStr\"><is><t>Quantit&#xe9;</t></is></c>"
            "<c r=\"D1\" t=\"s\"><v>2</v></c></row>"
            "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\" t=\"s\"><v>4</v></c>"
            "<c r=\"C2\"><v>2</v></c><c r=\"D2\"><v>10</v></c></row>"
            "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>&#0; &#xD800; &#1114112; "
            "&#x110000; &#; &#x; &#12 &#XE9; &#99999999999999999999; &#x2A;&#65;</t></is></c>"
            "<c r=\"B3\" t=\"inlineStr\"><is><t>Ens</t></is></c>"
            "<c r=\"D3\"><v>1</v></c></row>"
            "<row r=\"4\"><c r=\"A4\"><v>&#x4D;ur &#x26;amp; sol</v></c>"
            "<c r=\"B4\" t=\"inlineStr\"><is><t>ensemble</t></is></c></row>");
        // The sheet name carries one decimal and one hexadecimal reference, which puts the
        // workbook part through the same decoding.
        const QByteArray workbook =
            XlsxFixture{.sheets = {{QStringLiteral("B&#226;timent &#x2116;1"), rows}},
                        .sharedItems = shared}
                .build();

        const QStringList names = XlsxImportService::getSheetNames(workbook);
        QCOMPARE(names, QStringList{QStringLiteral("Bâtiment №1")});
        // A reference to no character, one without digits or ";", and one with a capital X
        // (not a reference in XML) stay as written.
        const ImportedRow decapage =
            row(QStringLiteral("Décapage ") + QString::fromUcs4(U"\U0001F9F1") +
                    QStringLiteral(" &lt;"),
                10.0, 2.0, UnitType::m3);
        // Zero, the surrogate D800 and 1114112 (hexadecimal 110000, one past the last code point
        // 10FFFF) name no character, and the long run of nines must not wrap round to a valid one.
        // Only the last two references are decoded: hexadecimal 2A gives "*" and 65 gives "A".
        const ImportedRow invalid =
            row(QStringLiteral("&#0; &#xD800; &#1114112; &#x110000; &#; "
                               "&#x; &#12 &#XE9; &#99999999999999999999; *A"),
                1.0, std::nullopt, UnitType::ensemble);
        // Hexadecimal 26 is the ampersand, and the "amp;" after it is then plain text, so the
        // result keeps "&amp;". This is the single-pass rule again, here for numeric references.
        const ImportedRow mur =
            row(QStringLiteral("Mur &amp; sol"), 0.0, std::nullopt, UnitType::ensemble);
        QCOMPARE(rowTexts(XlsxImportService::parseSheet(workbook, names[0])),
                 rowTexts({decapage, invalid, mur}));
    }

    // A sheet's name leads to a relationship id in the workbook part, and that id leads to a
    // target in the relationships part. The rows vary attribute order, target form and broken
    // links along this path.
    void findsTheSheetPartThroughItsRelationship_data() {
        QTest::addColumn<QByteArray>("workbookXml");
        QTest::addColumn<QByteArray>("relsXml");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("rows");

        // The ids deliberately agree with neither the sheets' positions nor their sheetId values,
        // so only following the relationship leads from A to its part.
        const QByteArray workbook =
            "<workbook><sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId7\"/>"
            "<sheet name=\"B\" sheetId=\"2\" r:id=\"rId3\"/></sheets></workbook>";
        // The relationship for rId3 is listed first, so taking the first target would look for
        // x.xml and find no rows.
        QTest::newRow("id before target")
            << workbook
            << QByteArray("<Relationships><Relationship Id=\"rId3\" Type=\"t\" Target=\"x.xml\"/>"
                          "<Relationship Id=\"rId7\" Type=\"t\" Target=\"worksheets/sheet1.xml\"/>"
                          "</Relationships>")
            << "A" << 1;
        QTest::newRow("target before id")
            << workbook
            << QByteArray(
                   "<Relationships><Relationship Type=\"t\" Target=\"worksheets/sheet1.xml\" "
                   "Id=\"rId7\"/></Relationships>")
            << "A" << 1;
        // An absolute target names the part from the archive's root.
        QTest::newRow("absolute target")
            << workbook
            << QByteArray("<Relationships><Relationship Id=\"rId7\" Type=\"t\" "
                          "Target=\"/xl/worksheets/sheet1.xml\"/></Relationships>")
            << "A" << 1;
        QTest::newRow("r:id before name")
            << QByteArray("<workbook><sheets><sheet r:id=\"rId7\" name=\"A\"/></sheets></workbook>")
            << QByteArray(
                   "<Relationships><Relationship Id=\"rId7\" Target=\"worksheets/sheet1.xml\"/>"
                   "</Relationships>")
            << "A" << 1;
        // Sheet B resolves to x.xml, which the archive does not hold. The result is no rows, and
        // not those of the sheet part that does exist.
        QTest::newRow("target names a missing part")
            << workbook << QByteArray("<Relationships><Relationship Id=\"rId3\" Target=\"x.xml\"/>")
            << "B" << 0;
        QTest::newRow("no relationship") << workbook << QByteArray("<Relationships/>") << "A" << 0;
        // The relationship is usable, but no sheet is named C, so the search ends at the first
        // step.
        QTest::newRow("unknown sheet") << workbook
                                       << QByteArray("<Relationships><Relationship Id=\"rId7\" "
                                                     "Target=\"worksheets/sheet1.xml\"/>")
                                       << "C" << 0;
    }
    void findsTheSheetPartThroughItsRelationship() {
        QFETCH(QByteArray, workbookXml);
        QFETCH(QByteArray, relsXml);
        QFETCH(QString, sheet);
        QFETCH(int, rows);
        // The sheet part is the same for each data row and holds one item, so the count is 1 when
        // the path leads to it and 0 otherwise.
        XlsxFixture fixture{.sheets = {{QStringLiteral("A"),
                                        plainHeader + QStringLiteral("<row><c r=\"A2\"><v>x</v>"
                                                                     "</c></row>")}}};
        // These parts take the place of the ones the fixture would generate, which leaves the
        // links between them entirely to the data row.
        fixture.parts = {{QStringLiteral("xl/workbook.xml"), workbookXml},
                         {QStringLiteral("xl/_rels/workbook.xml.rels"), relsXml}};
        QCOMPARE(XlsxImportService::parseSheet(fixture.build(), sheet).size(), rows);
    }

    // Only the first row with usable cells is tried as the header; the reader does not search
    // further down for a better one.
    void headerIsTheFirstRowWithCells_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("descriptions");
        // The title has a cell in A1, so it is taken as the header. It names no known column, and
        // the real header below it is not considered.
        QTest::newRow("title above the header yields nothing")
            << inlineCell(QStringLiteral("A1"), QStringLiteral("Devis n° 12")).prepend("<row>") +
                   QStringLiteral("</row>") + plainHeader +
                   QStringLiteral("<row><c r=\"A3\"><v>x</v></c></row>")
            << QStringList();
        // Row 2 does contain a cell, but one without a reference. Such a cell belongs to no
        // column, so the row still counts as empty and the search moves on to the real header.
        QTest::newRow("empty rows before the header are passed over")
            << QStringLiteral("<row r=\"1\"></row><row r=\"2\"><c t=\"s\"><v>0</v></c></row>") +
                   plainHeader + QStringLiteral("<row><c r=\"A3\"><v>x</v></c></row>")
            << QStringList{QStringLiteral("x")};
        // The styled empty B2 keeps the header "Quantité" in column C.
        QTest::newRow("self-closing cell keeps later cells in place")
            << QStringLiteral("<row><c r=\"A1\" t=\"inlineStr\"><is><t>Désignation</t></is></c>"
                              "<c r=\"B1\" s=\"3\"/><c r=\"C1\" t=\"inlineStr\"><is><t>Quantité"
                              "</t></is></c></row><row><c r=\"A2\"><v>mur</v></c>"
                              "<c r=\"B2\" s=\"3\"/><c r=\"C2\"><v>4</v></c></row>")
            << QStringList{QStringLiteral("mur")};
        // Only the letters of a reference choose the column, so A2 and A9 within one row both mean
        // column A, and the second value replaces the first.
        QTest::newRow("later cell with the same column wins")
            << plainHeader +
                   QStringLiteral(
                       "<row><c r=\"A2\"><v>first</v></c><c r=\"A9\"><v>second</v></c></row>")
            << QStringList{QStringLiteral("second")};
        // A price of 5 does not save a row whose description is only spaces. The other row shows
        // that descriptions are trimmed, from " y " to "y".
        QTest::newRow("blank descriptions are passed over")
            << plainHeader +
                   QStringLiteral("<row><c r=\"A2\"><v>  </v></c><c r=\"D2\"><v>5</v></c></row>"
                                  "<row><c r=\"A3\"><v> y </v></c></row>")
            << QStringList{QStringLiteral("y")};
        QTest::newRow("no rows at all") << QString() << QStringList();
    }
    void headerIsTheFirstRowWithCells() {
        QFETCH(QString, rows);
        QFETCH(QStringList, descriptions);
        QStringList got;
        // The single shared item gives index 0 a real text, so the cell without a reference is
        // dropped for its missing reference and not for a failed lookup.
        const auto parsed = XlsxImportService::parseSheet(
            oneSheet(rows, {QStringLiteral("<t>ignored</t>")}), QStringLiteral("Sheet1"));
        for (const ImportedRow& r : parsed) {
            got << r.description;
        }
        QCOMPARE(got, descriptions);
        // The description alone would not show a shifted column, so this case also checks that the
        // 4 from C2 became the quantity. The check depends on the tag's wording, and parsed[0]
        // exists here because the comparison above returns from the test when it fails.
        if (QByteArray(QTest::currentDataTag()).startsWith("self-closing")) {
            QCOMPARE(parsed[0].quantity, std::optional<double>(4.0));
        }
    }

    // Separates two outcomes that both give an empty list: bytes that cannot be read as an archive
    // set a failure text, while a readable archive without a workbook part does not.
    void notAWorkbookListsNoSheets_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("failed");
        const QByteArray good = oneSheet(plainHeader);
        // libzip reads no bytes at all as an archive without entries.
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("Description;Prix\nA;1\n") << true;
        QTest::newRow("truncated archive") << good.left(good.size() / 2) << true;
        // A zip ends with a record of at least 22 bytes that locates its directory. Removing 10
        // bytes leaves every entry in place but makes that record incomplete.
        QTest::newRow("archive cut before its end record") << good.chopped(10) << true;
        QTest::newRow("zip without workbook part")
            << XlsxFixture{.sheets = {{QStringLiteral("S"), plainHeader}},
                           .omit = {QStringLiteral("xl/workbook.xml")}}
                   .build()
            << false;
    }
    void notAWorkbookListsNoSheets() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, failed);
        QString failure;
        QCOMPARE(XlsxImportService::getSheetNames(bytes, &failure), QStringList());
        QCOMPARE(XlsxImportService::parseSheet(bytes, QStringLiteral("S")).size(), 0);
        // Only the presence of a failure text is compared, so its wording can change without
        // touching this test.
        QCOMPARE(!failure.isEmpty(), failed);
    }

    // Each row pairs a workbook with the beginning of the failure text it must produce, which pins
    // down the check that stopped it and not merely that nothing was read.
    void refusesHostileWorkbooks_data() {
        QTest::addColumn<QByteArray>("workbook");
        QTest::addColumn<QString>("failure");

        // 80 MB of blanks in the sheet part deflate to a few tens of kilobytes.
        const QByteArray bomb = XlsxFixture{.sheets = {{QStringLiteral("Sheet1"), plainHeader}},
                                            .parts = {{QStringLiteral("xl/worksheets/sheet1.xml"),
                                                       QByteArray(80 * 1024 * 1024, ' ')}}}
                                    .build();
        // Keeps the case meaningful: the compressed file must stay well below the 64 MB limit on
        // the file itself, so that only the limit on an unpacked part can stop it.
        QVERIFY(bomb.size() < 1024 * 1024);
        QTest::newRow("zip bomb") << bomb
                                  << "The workbook part xl/worksheets/sheet1.xml is too large to "
                                     "import (more than 64 MB)";
        // Only the part's name is expected here, as the text that follows is left open. The
        // headers claim 1000 bytes while the data still unpacks to 80 MB.
        QTest::newRow("zip bomb whose header understates its size")
            << understateSizes(bomb) << "The workbook part xl/worksheets/sheet1.xml";
        // Letters read as a base-26 number give a value here that no longer fits in 32 bits, so
        // the column must be refused and not wrapped round to a small, valid one.
        QTest::newRow("column letters far past XFD")
            << oneSheet(plainHeader +
                        QStringLiteral("<row><c r=\"AAAAAAAAAAAAA1\"><v>1</v></c></row>"))
            << "The cell reference AAAAAAAAAAAAA1 lies beyond the last column XFD";
        // The nearest miss: X, F and E are 24, 6 and 5, so the column is 24 * 676 + 6 * 26 + 5 =
        // 16385, one past XFD at 16384. It also shows that the limit applies in the header row.
        QTest::newRow("column XFE")
            << oneSheet(QStringLiteral("<row><c r=\"XFE1\"><v>Description</v></c></row>"))
            << "The cell reference XFE1 lies beyond the last column XFD";
        // The byte E9 is é in Latin-1, but in UTF-8 it opens a three-byte sequence, which the
        // following "s" cannot continue.
        QTest::newRow("sheet part not UTF-8")
            << XlsxFixture{.sheets = {{QStringLiteral("Sheet1"), plainHeader}},
                           .parts = {{QStringLiteral("xl/worksheets/sheet1.xml"),
                                      QByteArray("<sheetData><row><c r=\"A1\"><v>D\xE9signation</v>"
                                                 "</c></row></sheetData>")}}}
                   .build()
            << "The workbook part xl/worksheets/sheet1.xml is not valid UTF-8 text";
        // One byte over the limit, and not a zip at all. Expecting the size message means the size
        // has to be checked before the bytes are opened as an archive.
        QTest::newRow("workbook larger than the bound")
            << QByteArray(64 * 1024 * 1024 + 1, 'P')
            << "The file is too large to import (more than 64 MB)";
    }
    void refusesHostileWorkbooks() {
        QFETCH(QByteArray, workbook);
        QFETCH(QString, failure);
        QString reason;
        QCOMPARE(XlsxImportService::parseSheet(workbook, QStringLiteral("Sheet1"), &reason).size(),
                 0);
        // A prefix match lets a data row give only the part of the message that matters to it; the
        // full reason is printed when the check fails.
        QVERIFY2(reason.startsWith(failure), qPrintable(reason));
    }

    // The accepted side of the limit: column 16384 works both as a header and as data, so the
    // check must refuse only what lies beyond XFD.
    void xfdIsTheLastColumnRead() {
        const QList<ImportedRow> rows = XlsxImportService::parseSheet(
            oneSheet(QStringLiteral("<row><c r=\"XFD1\"><v>Description</v></c></row>"
                                    "<row><c r=\"XFD2\"><v>far right</v></c></row>")),
            QStringLiteral("Sheet1"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].description, QStringLiteral("far right"));
    }

    // The limit also applies when reading from disk, where it surfaces as an exception and not as
    // a failure text.
    void refusesWorkbookFileLargerThanTheBound() {
        TestFolder folder;
        const QString path = folder.filePath(QStringLiteral("huge.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(200LL * 1024 * 1024)); // sparse: nothing is written or read
        file.close();
        QVERIFY_THROWS_EXCEPTION(AppException, ImportFile::read(path));
    }

private:
    // Rewrites the uncompressed size of every entry in the local and central headers to 1000
    // bytes, as a crafted archive would, to show that the read does not trust it.
    static QByteArray understateSizes(QByteArray zip) {
        // Zip stores its numbers with the lowest byte first, so 1000 (hexadecimal 3E8) is written
        // as E8 03 00 00. The lambda changes the by-value parameter, which leaves the caller's
        // archive as it was.
        auto put32 = [&zip](qsizetype at, quint32 value) {
            for (int i = 0; i < 4; ++i) {
                zip[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
            }
        };
        // In a local header the uncompressed size lies 22 bytes after the start of the signature.
        // Advancing by 4 steps past the signature just handled; without it the search would find
        // the same one again forever.
        for (qsizetype at = 0; (at = zip.indexOf("PK\x03\x04", at)) >= 0; at += 4) {
            put32(at + 22, 1000);
        }
        // The central directory repeats the size, here at offset 24. Both copies are changed so
        // that they agree, whichever one a reader consults.
        for (qsizetype at = 0; (at = zip.indexOf("PK\x01\x02", at)) >= 0; at += 4) {
            put32(at + 24, 1000);
        }
        return zip;
    }
};

// Supplies a main function with a core application only, so the tests run without a display. The
// moc output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestXlsxImportService)
#include "tst_xlsx_import_service.moc"
