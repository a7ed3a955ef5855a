/*
 * Exercises the import of delimited text into rows, from raw bytes through to descriptions, units,
 * quantities and prices. Most tests write a file into a temporary folder and wait for the
 * asynchronous import; others hand bytes and an extension straight to the parser or call its
 * number and unit helpers. Flaws in the content, such as a missing description column, come back
 * as errors in the result, as does a path with no file. Unreadable files, invalid UTF-8 and input
 * over the size limits throw an AppException instead. Expected rows are built with the helpers of
 * imported_row_text.h and compared as text, so that a failure shows the whole row.
 */
#include "core/errors/app_exceptions.h"
#include "imported_row_text.h"
#include "services/imports/excel_import_service.h"
#include "services/imports/import_columns.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <unistd.h>

namespace {} // namespace

class TestExcelImportService : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the run. Files stay until the object goes, and writing an existing
    // name again replaces its contents.
    TestFolder m_folder;

    // Returns the full path of the written file. A folder named in it must already exist, as
    // nothing here creates one.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            // The test macros return without a value, which a function returning QString cannot
            // do, so a fixture that cannot be written ends the whole run.
            qFatal("cannot write fixture %s", qPrintable(path));
        }
        return path;
    }

    // Takes the full route: the file is written, opened again and parsed by the extension in its
    // name. An exception from the import passes through to the caller.
    ImportResult importFile(const QString& name, const QByteArray& bytes) {
        return syncAwait(ExcelImportService::importFromFile(write(name, bytes)));
    }

private slots:
    void readsSemicolonFileWithDecimalCommas() {
        // French export: semicolons, decimal commas, blank thousands separators, CRLF endings,
        // a byte-order mark and a blank line in the middle.
        const QByteArray csv =
            "\xEF\xBB\xBF"
            "Désignation;Unité;Quantité;Prix unitaire HT;Total HT;Lot;Remarques\r\n"
            "Béton dosé à 350 kg;m3;2,5;120,00;300,00;Gros œuvre;  coulé sur place \r\n"
            "\r\n"
            "Enduit;M²;1 234,56;;2 469,12;Finitions;\r\n"
            ";u;3;10;30;;\r\n"
            "Forfait nettoyage;Forfait;;1.500,50;;;\r\n";
        const ImportResult result = importFile(QStringLiteral("devis.csv"), csv);

        // The notes come back without the blanks around them.
        ImportedRow beton = row(QStringLiteral("Béton dosé à 350 kg"), 120.0, 2.5, UnitType::m3);
        beton.sectionName = QStringLiteral("Gros œuvre");
        beton.notes = QStringLiteral("coulé sur place");
        // The price cell is empty, so the price is worked out from the total: 2469.12 / 1234.56 =
        // 2.
        ImportedRow enduit = row(QStringLiteral("Enduit"), 2.0, 1234.56, UnitType::m2);
        enduit.sectionName = QStringLiteral("Finitions");
        // An empty quantity stays empty instead of turning into 0.
        const ImportedRow forfait =
            row(QStringLiteral("Forfait nettoyage"), 1500.5, std::nullopt, UnitType::forfait);

        // The texts go first because their failure message is readable; the comparison of the rows
        // themselves follows.
        QCOMPARE(rowTexts(result.rows), rowTexts({beton, enduit, forfait}));
        QCOMPARE(result.rows, (QList<ImportedRow>{beton, enduit, forfait}));
        QCOMPARE(result.errors, QStringList());
        QCOMPARE(result.importedCount, 3);
        // Only the line without a description counts as skipped. The blank line is passed over
        // without being counted.
        QCOMPARE(result.skippedCount, 1);
    }

    void readsCommaFileWithQuotedFields() {
        const QByteArray csv = "Description,Unit,Qty,Unit price,Notes\n"
                               "\"Concrete, C25/30\",m3,4,\"95.5\",\"poured; vibrated\"\n"
                               "\"\"\"5\"\"\",kg,,\"\"\"5\"\"\",\n"
                               "\"Steel \"\"bars\"\"\",kg,12.5,2,\n"
                               "\"Two\n"
                               "lines\",ml,1,1,\n";
        const ImportResult result = importFile(QStringLiteral("boq.CSV"), csv);

        // The comma and the semicolon inside quotes belong to the text and do not split the field.
        ImportedRow concrete = row(QStringLiteral("Concrete, C25/30"), 95.5, 4.0, UnitType::m3);
        concrete.notes = QStringLiteral("poured; vibrated");
        // No escape for quotes: a doubled quote switches the quoted state twice and vanishes.
        const ImportedRow five = row(QStringLiteral("5"), 5.0, std::nullopt, UnitType::kg);
        const ImportedRow steel = row(QStringLiteral("Steel bars"), 2.0, 12.5, UnitType::kg);
        // A quoted line break still ends the line: each half is a line of its own, and the
        // closing quote of the second half opens a quoted field that runs to its end.
        const ImportedRow two = row(QStringLiteral("Two"), 0.0);
        // The separators swallowed by the open quote stay in the description, so no cells are left
        // for unit, quantity and price, and those take their defaults.
        const ImportedRow lines = row(QStringLiteral("lines,ml,1,1,"), 0.0);
        QCOMPARE(rowTexts(result.rows), rowTexts({concrete, five, steel, two, lines}));
        QCOMPARE(result.skippedCount, 0);
    }

    void readsTabSeparatedFile() {
        const QByteArray tsv = "Descrizione\tUnità\tQuantità\tPrezzo unitario\tSezione\n"
                               "Scavo\tm3\t10\t8,40\tScavi\n"
                               "\tml\t3\t4\tScavi\n" // leading tab lost to trimming: shifts left
                               "Ponteggio\tm2\t\t\t\n";
        const ImportResult result = importFile(QStringLiteral("computo.tsv"), tsv);

        ImportedRow scavo = row(QStringLiteral("Scavo"), 8.4, 10.0, UnitType::m3);
        scavo.sectionName = QStringLiteral("Scavi");
        // The shifted line: "ml" is read as the description, "3" as the unit, 4 as the
        // quantity and "Scavi" as the price.
        const ImportedRow shifted = row(QStringLiteral("ml"), 0.0, 4.0, UnitType::m2);
        // Trimming also removes the trailing tabs, leaving two cells. Columns beyond the end of a
        // line read as empty: no quantity and a price of 0.
        const ImportedRow ponteggio = row(QStringLiteral("Ponteggio"), 0.0);
        QCOMPARE(rowTexts(result.rows), rowTexts({scavo, shifted, ponteggio}));
    }

    void separatorFollowsExtensionAndCounts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("unitPrice");

        // For csv the more frequent of the two separators wins, which leaves the comma in "2,5"
        // free to be a decimal one.
        QTest::newRow("csv, more semicolons")
            << "a.csv" << QByteArray("Item;PU\nBéton;2,5\n") << "Béton" << 2.5;
        // Commas prevail here, so the semicolons in "Béton;dosé" and in the notes are ordinary
        // text.
        QTest::newRow("csv, more commas")
            << "a.csv" << QByteArray("Item,PU,Notes\nBéton;dosé,3,x;y\n") << "Béton;dosé" << 3.0;
        // A tsv file splits at tabs alone, whatever commas and semicolons its cells hold.
        QTest::newRow("tsv") << "a.tsv" << QByteArray("Item\tPU\nA,b;c\t4\n") << "A,b;c" << 4.0;
        // Without a comma the header is a single cell that still begins with "item", so it is
        // taken as the description. The whole line lands there and the price stays 0.
        QTest::newRow("other extension uses commas")
            << "a.txt" << QByteArray("Item;PU\nA;1\n") << "A;1" << 0.0;
        QTest::newRow("no extension uses commas")
            << "noext" << QByteArray("Item,PU\nA,1\n") << "A" << 1.0;
    }
    void separatorFollowsExtensionAndCounts() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, description);
        QFETCH(double, unitPrice);
        const ImportResult result = importFile(name, text);
        // The size is checked first, as the lines below index the first row.
        QCOMPARE(result.rows.size(), 1);
        QCOMPARE(result.rows[0].description, description);
        QCOMPARE(result.rows[0].unitPrice, unitPrice);
    }

    void headerKeywordsInThreeLanguages_data() {
        QTest::addColumn<QString>("header");
        // Index found for description, unit price, quantity, length, width, height, unit,
        // notes, section, total.
        QTest::addColumn<QList<int>>("expected");

        // The list follows the order of the keywords, not of the header: its second number, 6, is
        // the position of "Unit price". A -1 means that no cell matched.
        QTest::newRow("english")
            << "Description;Unit;Quantity;Length;Width;Height;Unit price;Notes;Section;Total"
            << QList<int>{0, 6, 2, 3, 4, 5, 1, 7, 8, 9};
        // "Unit price" starts with the unit keyword "unit": left of "Unit" it is both columns.
        QTest::newRow("unit price left of unit")
            << "Description;Unit price;Unit" << QList<int>{0, 1, -1, -1, -1, -1, 1, -1, -1, -1};
        // This header and the Italian one stand in keyword order, which is why their expected
        // positions simply run from 0 to 9.
        QTest::newRow("french") << "Désignation;Prix unitaire HT;Qté;Longueur;Largeur;Hauteur;"
                                   "Unité;Remarques;Catégorie;Montant"
                                << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("italian") << "Descrizione;Prezzo unitario;Quantità;Lunghezza;Larghezza;"
                                    "Altezza;Unità;Note;Sezione;Totale"
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Single letters are enough, and brackets, dots, signs or further words after the keyword
        // do not prevent a match.
        QTest::newRow("short forms and prefixes")
            << "Item (réf.);P.U.;QTY m²;L;W;H;U;Obs;Lot n°;Amount €"
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // "Libellé" also starts with "l", so it is the length column too; "#" cleans to nothing.
        QTest::newRow("libellé before longueur")
            << "#;Libellé;Longueur;Prix" << QList<int>{1, 3, -1, 1, -1, -1, -1, -1, -1, -1};
        // Both "Description" and "Descrizione" would fit; the leftmost is taken, so position 1 is
        // expected and not 2.
        QTest::newRow("first matching cell wins")
            << "Notes;Description;Descrizione" << QList<int>{1, -1, -1, -1, -1, -1, -1, 0, -1, -1};
    }
    void headerKeywordsInThreeLanguages() {
        QFETCH(QString, header);
        QFETCH(QList<int>, expected);
        QStringList cells;
        for (const QString& cell : header.split(u';')) {
            // The cells are lower-cased and trimmed before they are passed on, so the lookup is
            // tested on prepared text.
            cells << cell.toLower().trimmed();
        }
        const ImportColumns columns = ImportColumns::find(cells);
        // Only the first keywordCount entries are compared, as the expected lists cover just
        // those.
        QCOMPARE(
            QList<int>(columns.index.begin(), columns.index.begin() + ImportColumns::keywordCount),
            expected);
        QVERIFY(!columns.ownSheet());
    }

    // The description column doubles as the length column, so the 12 under "Longueur" is not used.
    // The unreadable "Mur" leaves the length empty and does not make it 0.
    void libelleHeaderReadsLengthFromDescription() {
        const ImportResult result =
            importFile(QStringLiteral("l.csv"), "Libellé;Longueur;Prix\nMur;12;3\n");
        QCOMPARE(result.rows.size(), 1);
        QCOMPARE(result.rows[0].length, std::optional<double>()); // "Mur" is not a number
    }

    // Every form a number takes in French and English files; what reads as no number is told
    // apart from an empty cell, which is 0.
    void parseNum_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Tells the two kinds of 0 apart: true for an empty cell, false for text that is no
        // number.
        QTest::addColumn<bool>("read");
        QTest::newRow("blank thousands, decimal comma") << "1 234,56" << 1234.56 << true;
        QTest::newRow("no-break space thousands") << "1\u00A0234,56" << 1234.56 << true;
        QTest::newRow("dot thousands, decimal comma") << "1.234,56" << 1234.56 << true;
        QTest::newRow("dots thousands, decimal comma") << "1.234.567,5" << 1234567.5 << true;
        QTest::newRow("decimal point") << "1234.56" << 1234.56 << true;
        QTest::newRow("decimal comma") << "12,5" << 12.5 << true;
        QTest::newRow("comma thousands, decimal point") << "1,234.56" << 1234.56 << true;
        QTest::newRow("commas thousands, decimal point") << "-1,234,567.25" << -1234567.25 << true;
        // A separator that occurs twice cannot be a decimal one, so with proper groups of three it
        // marks thousands.
        QTest::newRow("two commas") << "1,234,567" << 1234567.0 << true;
        QTest::newRow("two dots") << "1.234.567" << 1234567.0 << true;
        // A lone separator is taken as decimal even before three digits, because this call sees
        // one cell and has no column to judge by.
        QTest::newRow("comma before three digits, alone") << "1,234" << 1.234 << true;
        QTest::newRow("dot before three digits, alone") << "1.234" << 1.234 << true;
        QTest::newRow("commas out of shape") << "1,2,3" << 0.0 << false;
        // The last group has two digits, so neither reading fits and the text is refused instead
        // of guessed at.
        QTest::newRow("last comma group short") << "1,234,56" << 0.0 << false;
        QTest::newRow("dots out of shape") << "12.34.567" << 0.0 << false;
        QTest::newRow("comma group before the point short") << "1,2.5" << 0.0 << false;
        // Groups after the first need exactly three digits; "2345" has four.
        QTest::newRow("dot group before the comma long") << "1.2345,6" << 0.0 << false;
        QTest::newRow("surrounding blanks") << "  -3.5\t" << -3.5 << true;
        QTest::newRow("sign and exponent") << "+2.5e3" << 2500.0 << true;
        QTest::newRow("empty") << "" << 0.0 << true;
        QTest::newRow("blanks only") << "   " << 0.0 << true;
        QTest::newRow("currency sign") << "12 €" << 0.0 << false;
        QTest::newRow("letters") << "abc" << 0.0 << false;
        QTest::newRow("hex") << "0x10" << 0.0 << false;
        QTest::newRow("infinity text") << "inf" << 0.0 << false;
        QTest::newRow("nan text") << "NaN" << 0.0 << false;
        // The form is valid but the value exceeds the range of a double, and an infinite price
        // must not get into a row.
        QTest::newRow("overflows to infinity") << "1e999" << 0.0 << false;
        QTest::newRow("huge with comma")
            << QString(400, u'9') + QStringLiteral(",5") << 0.0 << false;
        QTest::newRow("exponent without digits") << "1e" << 0.0 << false;
        QTest::newRow("lone sign") << "-" << 0.0 << false;
        QTest::newRow("comma after the decimal point") << "1.5,2.5" << 0.0 << false;
    }
    void parseNum() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(bool, read);
        // One helper turns unread text into 0, while the other returns an empty optional for it.
        // Both are checked on the same text so that they cannot drift apart.
        QCOMPARE(ExcelImportService::_parseNum(text), expected);
        QCOMPARE(ExcelImportService::_readNum(text).has_value(), read);
    }

    // Each number column reads the cells that read two ways ("1,234", "1.234", "2,500") by the
    // convention its cells that only one convention reads are written in, the majority of
    // them where they disagree, and each by its own decimal separator where none decides or
    // they tie; a deciding cell reads by its own convention whatever the column's. Cells out
    // of a true shape of thousands are unread.
    void numberColumnTakesItsConventionFromItsCells_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<double>>("values");
        // Number of cells that could not be read; their value is 0.
        QTest::addColumn<int>("unread");
        // Number of cells that can be read two ways and were read the English way, with the comma
        // for thousands and the point for decimals. The next column counts those read the French
        // way. Deciding cells appear in neither.
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("french");
        // "1,234.5" and "1,234,567" fit only the English convention. The other three cells follow
        // them, so "1,234" becomes 1234 while "1.234" keeps its decimal point.
        QTest::newRow("English by its decimal point after groups")
            << QStringList{"1,234.5", "1,234", "2,500", "1.234", "1,234,567"}
            << QList<double>{1234.5, 1234, 2500, 1.234, 1234567} << 0 << 3 << 0;
        // Two digits after the point cannot be a group of thousands, so "12.50" settles the column
        // and "2,500" reads as 2500.
        QTest::newRow("English by a point before two digits")
            << QStringList{"12.50", "2,500"} << QList<double>{12.5, 2500} << 0 << 1 << 0;
        QTest::newRow("English by comma groups alone")
            << QStringList{"1,234,567", "1,234"} << QList<double>{1234567, 1234} << 0 << 1 << 0;
        // The mirror image of the first row: "1.234" is now 1234, and "2,500" is 2.5.
        QTest::newRow("French by its decimal comma after groups")
            << QStringList{"1.234,5", "1.234", "2,500", "1,234"}
            << QList<double>{1234.5, 1234, 2.5, 1.234} << 0 << 0 << 3;
        QTest::newRow("French by a comma before two digits")
            << QStringList{"12,50", "1.234"} << QList<double>{12.5, 1234} << 0 << 0 << 1;
        QTest::newRow("French by blank groups")
            << QStringList{"1 234,56", "1,234"} << QList<double>{1234.56, 1.234} << 0 << 0 << 1;
        QTest::newRow("French by dot groups alone")
            << QStringList{"1.234.567", "2.500"} << QList<double>{1234567, 2500} << 0 << 0 << 1;
        // No group of thousands follows a lone 0, so the comma in "0,500" must be a decimal one.
        // This makes it a deciding cell, and only "1,234" is counted as French.
        QTest::newRow("French by a leading zero, no thousands")
            << QStringList{"0,500", "1,234"} << QList<double>{0.5, 1.234} << 0 << 0 << 1;
        // Each cell goes by its own separator. A decimal comma counts as a French reading and a
        // decimal point as an English one, hence one of each; "12" and "-3" hold no separator and
        // are not counted.
        QTest::newRow("nothing decides: each separator a decimal one")
            << QStringList{"1,234", "1.234", "12", "-3"} << QList<double>{1.234, 1.234, 12, -3} << 0
            << 1 << 1;
        // Two English cells outvote one French cell, so "2,500" is 2500. The outvoted "1.234,5"
        // still reads as 1234.5, since no other reading fits it.
        QTest::newRow("the majority decides, deciders keep their own")
            << QStringList{"1,234.5", "12.50", "1.234,5", "2,500"}
            << QList<double>{1234.5, 12.5, 1234.5, 2500} << 0 << 1 << 0;
        // One cell for each side leaves "2,500" to its own comma: 2.5, counted as French.
        QTest::newRow("a tie decides nothing") << QStringList{"1,234.5", "1.234,5", "2,500"}
                                               << QList<double>{1234.5, 1234.5, 2.5} << 0 << 0 << 1;
        // Knowing that the column is English does not rescue malformed groups: the five cells
        // after the first are unread and give 0.
        QTest::newRow("several separators out of shape are unread")
            << QStringList{"1,234.5", "1,2,3", "1,234,56", "12,34,567", "1.23.456", "1,2.5"}
            << QList<double>{1234.5, 0, 0, 0, 0, 0} << 5 << 0 << 0;
        // A blank as thousands separator says nothing about the decimal sign, so "1 234" does not
        // settle how "2,500" is read.
        QTest::newRow("plain numbers and blanks decide nothing")
            << QStringList{"1234", "", "1 234", "2,500"} << QList<double>{1234, 0, 1234, 2.5} << 0
            << 0 << 1;
    }
    void numberColumnTakesItsConventionFromItsCells() {
        QFETCH(QStringList, cells);
        QFETCH(QList<double>, values);
        QFETCH(int, unread);
        QFETCH(int, english);
        QFETCH(int, french);
        // Tabs separate the cells here, so the commas in the numbers need no quotes and cannot
        // split a field.
        QByteArray tsv = "Description\tUnit price\n";
        for (const QString& cell : cells) {
            tsv += "Item\t" + cell.toUtf8() + '\n';
        }
        const ImportResult result = ExcelImportService::importFromBytes(tsv, u"tsv"_qs);
        // An unread number does not drop its row, so rows and cells keep the same index in the
        // loop below.
        QCOMPARE(result.rows.size(), cells.size());
        int unreadCells = 0;
        int englishCells = 0;
        int frenchCells = 0;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const ImportedRow& row = result.rows[i];
            // Compared with == because QCOMPARE tolerates a small relative difference between
            // doubles. The message names the cell and the value it gave.
            QVERIFY2(row.unitPrice == values[i],
                     qPrintable(cells[i] + u" read "_qs + QString::number(row.unitPrice, 'g', 17)));
            // The rows carry the counters; summing them gives the totals for the column.
            unreadCells += row.unreadNumbers;
            englishCells += row.ambiguousEnglish;
            frenchCells += row.ambiguousFrench;
        }
        QCOMPARE(unreadCells, unread);
        QCOMPARE(englishCells, english);
        QCOMPARE(frenchCells, french);
    }

    // An English and a French column side by side in one file: each reads by its own cells.
    void columnsOfOneFileReadEachByItsOwnConvention() {
        // "2,500.5" makes the quantity column English, and "1.234,50" with "12,50" makes the price
        // column French. The last line has neither quantity nor price, only a total.
        const QByteArray csv = "Description;Quantity;Unit price;Total\n"
                               "Béton;1,234;1.234,50;\n"
                               "Mur;2,500.5;12,50;\n"
                               "Sol;1,000;1.250;\n"
                               "Dalle;;;2,500\n";
        const ImportResult result = ExcelImportService::importFromBytes(csv, u"csv"_qs);
        QCOMPARE(result.rows.size(), 4);
        // The comma marks thousands here, while in the same line the price column reads its comma
        // as the decimal sign.
        QCOMPARE(result.rows[0].quantity, std::optional(1234.0));
        QCOMPARE(result.rows[0].unitPrice, 1234.5);
        QCOMPARE(result.rows[1].quantity, std::optional(2500.5));
        QCOMPARE(result.rows[1].unitPrice, 12.5);
        QCOMPARE(result.rows[2].quantity, std::optional(1000.0));
        // "1.250" alone could be 1.25; the two French cells above it make it 1250.
        QCOMPARE(result.rows[2].unitPrice, 1250.0);
        // The total's column has no deciding cell: its own comma is the decimal one.
        QCOMPARE(result.rows[3].unitPrice, 2.5);
        // "1,234" and "1,000" are the quantities that could be read two ways.
        QCOMPARE(result.rows[0].ambiguousEnglish + result.rows[2].ambiguousEnglish, 2);
        QCOMPARE(result.rows[2].ambiguousFrench, 1);
        // The counter covers the total's column as well, although that value reaches the row only
        // as its price.
        QCOMPARE(result.rows[3].ambiguousFrench, 1);
        for (const ImportedRow& row : result.rows) {
            QCOMPARE(row.unreadNumbers, 0);
        }
    }

    void parseUnit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<UnitType>("expected");
        QTest::newRow("M²") << "M²" << UnitType::m2;
        // Blanks around the text and the case of its letters make no difference.
        QTest::newRow("m2") << " m2 " << UnitType::m2;
        QTest::newRow("m³") << "m³" << UnitType::m3;
        QTest::newRow("M3") << "M3" << UnitType::m3;
        // A bare "m" is a running metre, not an area.
        QTest::newRow("m") << "m" << UnitType::ml;
        QTest::newRow("ML") << "ML" << UnitType::ml;
        QTest::newRow("kg") << "Kg" << UnitType::kg;
        QTest::newRow("U") << "U" << UnitType::unit;
        QTest::newRow("Pièce") << "Pièce" << UnitType::unit;
        QTest::newRow("pce") << "pce" << UnitType::unit;
        QTest::newRow("unité") << "unité" << UnitType::unit;
        QTest::newRow("FT") << "FT" << UnitType::forfait;
        QTest::newRow("Forfait") << "Forfait" << UnitType::forfait;
        QTest::newRow("ff") << "ff" << UnitType::forfait;
        // The text holds both units, so the order in which the rules are tried decides; the square
        // metre comes before the running metre.
        QTest::newRow("m2 wins over ml") << "ml m2" << UnitType::m2;
        // Matches none of the named units and ends up as m2, the same result as for an empty cell.
        QTest::newRow("mc") << "mc" << UnitType::m2;
        QTest::newRow("ens") << "ens" << UnitType::ensemble;
        QTest::newRow("Ensemble") << " Ensemble " << UnitType::ensemble;
        // Only the whole labels name the unit; texts that merely hold them keep the last rule.
        QTest::newRow("ens. is not the label") << "ens." << UnitType::m2;
        QTest::newRow("ensembles") << "ensembles" << UnitType::m2;
        QTest::newRow("en") << "en" << UnitType::m2;
        // A row without a unit therefore gets m2 and is not refused.
        QTest::newRow("empty") << "" << UnitType::m2;
    }
    void parseUnit() {
        QFETCH(QString, text);
        QFETCH(UnitType, expected);
        // Compared through toString so that a failure shows the unit's text.
        QCOMPARE(toString(ExcelImportService::_parseUnit(text)), toString(expected));
    }

    void priceFromTotal_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<double>("expected");
        // Columns: Item;PU;Qty;Length;Width;Total
        QTest::newRow("over the quantity") << QByteArray("A;;4;;;100") << 25.0;
        // Without a quantity the area divides the total: 100 / (2 * 5) = 10.
        QTest::newRow("over length times width") << QByteArray("A;;;2;5;100") << 10.0;
        // One dimension gives no area, so the total itself becomes the price.
        QTest::newRow("length alone does not count") << QByteArray("A;;;2;;100") << 100.0;
        QTest::newRow("neither") << QByteArray("A;;;;;100") << 100.0;
        QTest::newRow("zero total stays zero") << QByteArray("A;0;4;;;0") << 0.0;
        // A negative price is a price that was given, so the total does not replace it.
        QTest::newRow("negative price kept") << QByteArray("A;-5;4;;;100") << -5.0;
        // 1e300 / 1e-300 lies beyond the range of a double. The infinite result is dropped and the
        // price stays 0.
        QTest::newRow("overflowing division") << QByteArray("A;;1e-300;;;1e300") << 0.0;
    }
    void priceFromTotal() {
        QFETCH(QByteArray, line);
        QFETCH(double, expected);
        const ImportResult result = ExcelImportService::importFromBytes(
            "Item;PU;Qty;Length;Width;Total\n" + line + "\n", QStringLiteral("csv"));
        // The bytes go straight to the parser, without a file, and the header is the same for each
        // case, so only the data line varies.
        QCOMPARE(result.rows.size(), 1);
        QCOMPARE(result.rows[0].unitPrice, expected);
    }

    void reportsProblemsAsErrors_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<int>("skipped");
        // Nothing to read is told apart from a header without data, which has a message of its own
        // below.
        QTest::newRow("empty") << QByteArray("") << QStringList{"Empty file"} << 0;
        QTest::newRow("blank lines only")
            << QByteArray(" \r\n\t\n\n") << QStringList{"Empty file"} << 0;
        QTest::newRow("header only")
            << QByteArray("Description;Prix\n") << QStringList{"No data rows found"} << 0;
        // "Name" is not an accepted heading. Without a description column no line can be used, so
        // both data lines count as skipped.
        QTest::newRow("no description column")
            << QByteArray("Name;Prix\nA;1\nB;2\n")
            << QStringList{"No description column found. Expected: description, désignation, "
                           "descrizione, designation, item, libellé, libelle"}
            << 2;
        // The lines are there but lack a description: the message is the one for no data, and the
        // count of 2 tells the difference.
        QTest::newRow("only empty descriptions")
            << QByteArray("Description;Prix\n;1\n  ;2\n") << QStringList{"No data rows found"} << 2;
    }
    void reportsProblemsAsErrors() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, errors);
        QFETCH(int, skipped);
        // Returns normally in these cases: the problem is in the errors list and there are no
        // rows.
        const ImportResult result = importFile(QStringLiteral("p.csv"), text);
        QCOMPARE(result.errors, errors);
        QCOMPARE(result.rows.size(), 0);
        QCOMPARE(result.importedCount, 0);
        QCOMPARE(result.skippedCount, skipped);
    }

    void missingFileIsReportedNotThrown() {
        const ImportResult missing = syncAwait(
            ExcelImportService::importFromFile(m_folder.filePath(QStringLiteral("nothing.csv"))));
        QCOMPARE(missing.errors, QStringList{QStringLiteral("File not found")});
        // A folder exists at this path, but it is not a file that can be imported, so the answer
        // is the same.
        const ImportResult folder = syncAwait(ExcelImportService::importFromFile(m_folder.path()));
        QCOMPARE(folder.errors, QStringList{QStringLiteral("File not found")});
    }

    // The file is there but cannot be reached: a read failure, never "File not found".
    void unreachableFileIsAReadFailure_data() {
        // In the second case the entry that is locked differs from the file that is read, hence
        // two columns.
        QTest::addColumn<QString>("lockedName"); // the entry whose permissions are taken away
        QTest::addColumn<QString>("fileName");
        QTest::newRow("file without read permission") << "locked.csv"
                                                      << "locked.csv";
        QTest::newRow("file in a folder it may not enter") << "closed"
                                                           << "closed/inside.csv";
    }
    void unreachableFileIsAReadFailure() {
        // For the superuser the read would succeed despite the permissions, and the test would
        // fail for no reason of the importer's.
        if (geteuid() == 0) {
            QSKIP("file permissions do not bind the superuser");
        }
        QFETCH(QString, lockedName);
        QFETCH(QString, fileName);
        // The folder must exist before write can put a file into it. It is created in both cases
        // and may already be there.
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("closed")));
        // Written while access is still open; once the permissions are taken away, the fixture
        // could not be created in the closed folder.
        const QString path = write(fileName, "Description\nA\n");
        const QString locked = m_folder.filePath(lockedName);
        const QFileDevice::Permissions before = QFile::permissions(locked);
        // Write permission alone blocks reading a file. For a folder it lacks the right to enter,
        // so the file inside cannot even be looked up.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        // Gives the permissions back however the test ends, also when a check fails and returns
        // early. Otherwise the locked folder could get in the way of removing the temporary
        // folder.
        const auto restore = qScopeGuard([&] { QFile::setPermissions(locked, before); });
        try {
            const ImportResult result = syncAwait(ExcelImportService::importFromFile(path));
            QFAIL(qPrintable(QStringLiteral("no read failure; errors: ") +
                             result.errors.join(u"; ")));
        } catch (const AppException& error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to read the file"));
            // The cause of the failure travels in the details. Its wording depends on the system,
            // so only its presence is checked.
            QVERIFY(error.details().has_value());
        }
    }

    void refusesTextThatIsNotUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The byte E9 announces a sequence of three bytes, but a plain "t" follows.
        QTest::newRow("latin-1 é") << QByteArray("Description\nB\xE9ton\n");
        // C0 AF spells "/" in two bytes where one is enough, which UTF-8 forbids.
        QTest::newRow("overlong slash") << QByteArray("Description\nA\xC0\xAF\n");
        // ED A0 80 would be U+D800, half of a surrogate pair and not a character.
        QTest::newRow("encoded surrogate") << QByteArray("Description\nA\xED\xA0\x80\n");
        // Two of the three bytes of "€" with nothing after them: the end of the input must not
        // hide an unfinished character.
        QTest::newRow("cut off at the end") << QByteArray("Description\nA\xE2\x82");
        // F4 90 80 80 would be U+110000, one past the last code point.
        QTest::newRow("beyond U+10FFFF") << QByteArray("Description\nA\xF4\x90\x80\x80\n");
    }
    void refusesTextThatIsNotUtf8() {
        QFETCH(QByteArray, bytes);
        try {
            // The result is not used: one bad byte has to refuse the whole file, with no rows
            // handed over from the valid part.
            importFile(QStringLiteral("bad.csv"), bytes);
            QFAIL("invalid UTF-8 was accepted");
        } catch (const AppException& error) {
            QCOMPARE(error.message(), QStringLiteral("The file is not valid UTF-8 text"));
        }
    }

    void refusesFileLargerThanTheBound() {
        // A sparse file: 200 MB on paper, nothing on disk, and nothing of it is read.
        const QString path = m_folder.filePath(QStringLiteral("huge.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets only the length, so the fixture costs no time to write. It lies well above the 64
        // MB named in the message.
        QVERIFY(file.resize(200LL * 1024 * 1024));
        file.close();
        try {
            syncAwait(ExcelImportService::importFromFile(path));
            QFAIL("a 200 MB file was read");
        } catch (const AppException& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The file is too large to import (more than 64 MB)"));
        }
    }

    void refusesTooManyRowsOrColumns_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QByteArray manyRows = "Description\n";
        // The loop includes its upper end and so makes 100,001 rows, one more than allowed.
        for (int i = 0; i <= 100'000; ++i) {
            manyRows += "r\n";
        }
        QTest::newRow("rows") << manyRows << "The file holds more than 100000 rows";
        // 20,000 commas make 20,001 fields in a single line, all of them empty, so the bound
        // applies to the number of columns and not to their content.
        QTest::newRow("columns") << "Description\n" + QByteArray(20'000, ',') + "\n"
                                 << "A line holds more than 16384 columns";
    }
    void refusesTooManyRowsOrColumns() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            // Going over a bound is an exception and not a shortened result, so a caller cannot
            // take part of a file for the whole.
            ExcelImportService::importFromBytes(text, QStringLiteral("csv"));
            QFAIL("the bound was not enforced");
        } catch (const AppException& error) {
            QCOMPARE(error.message(), message);
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExcelImportService)
#include "tst_excel_import_service.moc"
