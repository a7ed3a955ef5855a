/*
 * Exports small projects to xlsx workbooks, reads the bytes back and compares cells, formulas,
 * styles and merges with what the project's own figures and texts call for. Cases about content
 * build synchronously with a fixed date; those about saving and threads await generate or
 * generateAndSave with a clock. Expected cell addresses follow from the layout of the computation
 * sheet: headers in row 1, a band where a named section starts, the data lines, the total, then
 * the footer. The cases share builders and constants but no changing state.
 */
#include "core/errors/app_exceptions.h"
#include "services/exports/excel_export_service.h"
#include "services/exports/excel_save_helper.h"
#include "support/libreoffice_recalc.h"
#include "support/sync_await.h"
#include "support/test_folder.h"
#include "support/thread_noting_clock.h"
#include "support/xlsx_inspect.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <limits>

using XlsxInspect::Cell;
using XlsxInspect::Sheet;

// QtTest carries table values as QVariant, so the enum must be a declared metatype before
// addColumn and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CurrencyType)

namespace {

// Expected file names and date lines are worked out from this day: 20250305 in a name, 05/03/2025
// in a cell.
const QDate kToday(2025, 3, 5);

class FixedClock final : public Clock {
public:
    // Half an hour before midnight, local time: in a zone more than that behind UTC, a date taken
    // in UTC would already be 6 March and the expected names would not match.
    QDateTime now() const override { return QDateTime(kToday, QTime(23, 30)); }
};

// Municipality and technician details are all filled, so a case can clear some of them and watch
// the rows below move up. The row numbers expected on the cover rest on this set of fields.
ProjectConfig physicalProject() {
    ProjectConfig config;
    config.country = QStringLiteral("Cameroun");
    config.city = QStringLiteral("Douala");
    config.municipality = QStringLiteral("Akwa");
    config.clientType = ClientType::physical;
    config.clientName = QStringLiteral("Jean-Luc");
    config.clientSurname = QStringLiteral("Dupont");
    config.technicianName = QStringLiteral("Awa");
    config.technicianSurname = QStringLiteral("Ngo");
    config.technicianTitle = QStringLiteral("Ingénieur");
    config.technicianRccm = QStringLiteral("RC/DLA/2020");
    config.currency = CurrencyType::eur;
    return config;
}

// With the default mode and multiplier a line of 2 by 3 without a height has quantity 6, so it
// comes to 60 at the default price. The expected totals of 180 for three such rows and 300 for
// five rest on this.
ComputationRow row(int order, const QString& description, double price = 10.0) {
    ComputationRow r;
    r.id = QString::number(order);
    r.projectId = QStringLiteral("p");
    r.orderNumber = order;
    r.description = description;
    r.unitPrice = price;
    r.length = 2.0;
    r.width = 3.0;
    return r;
}

// Builds with the fixed date and reads the finished bytes back, so the cases compare what the
// package holds and not the exporter's own objects. No clock or worker takes part.
XlsxInspect::Workbook exportOf(const ProjectConfig& config, const QList<ComputationRow>& rows,
                               const QString& language = QStringLiteral("en")) {
    const QByteArray bytes =
        ExcelExportService::build(config, rows, AppLocalizations::of(language), kToday);
    return XlsxInspect::read(bytes);
}

// Rows of every calculation mode, with multipliers (0, negative, fractional), manual
// quantities (above, at and below 0), negative and missing dimensions and cost shares.
QList<ComputationRow> mixedRows() {
    QList<ComputationRow> rows;
    // Takes the position of the new row from the size of the list before it is added, so inserting
    // a row in the middle changes the shares and the section of those after it.
    const auto add = [&](CalcMode mode, double multiplier, std::optional<double> l,
                         std::optional<double> w, std::optional<double> h,
                         std::optional<double> manual, double price) {
        ComputationRow r = row(int(rows.size()) + 1, QStringLiteral("Ligne"), price);
        r.calcMode = mode;
        r.multiplier = multiplier;
        r.length = l;
        r.width = w;
        r.height = h;
        r.manualQuantity = manual;
        // Labor falls on positions 0, 3, 6, 9 and 12 and equipment on the even ones, so the list
        // has rows with both, with one and with neither.
        r.laborPercent = rows.size() % 3 == 0 ? 30.0 : 0.0;
        r.materialPercent = 12.5;
        r.equipmentPercent = rows.size() % 2 == 0 ? 7.25 : 0.0;
        // A third has no exact decimal form: if the formula carried the percentage with too few
        // digits, its recalculated value would miss the cached one.
        r.overheadPercent = 100.0 / 3.0;
        // Six masonry rows and then plumbing make exactly two bands; sheetRowOf counts on this
        // split.
        r.sectionName = rows.size() < 6 ? QStringLiteral("masonry") : QStringLiteral("plumbing");
        rows << r;
    };
    add(CalcMode::volume, 1, 2.0, 3.0, 0.45, std::nullopt, 85.5);
    // Width and height are missing and count as 1 in a volume, so this gives 2 * 3 = 6 and not 0.
    add(CalcMode::volume, 2, 3.0, std::nullopt, std::nullopt, std::nullopt, 12.0);
    add(CalcMode::area, 0, 4.2, 2.8, std::nullopt, std::nullopt, 19.99);
    add(CalcMode::area, 1.5, -2.0, 3.0, std::nullopt, std::nullopt, 7.0);
    add(CalcMode::perimeter, 3, 2.5, 4.0, 9.0, std::nullopt, 4.1);
    add(CalcMode::circular, 1, 0.6, std::nullopt, std::nullopt, std::nullopt, 230.0);
    add(CalcMode::circular, 4, 0.35, 2.0, std::nullopt, std::nullopt, 17.3);
    add(CalcMode::count, 6, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 145.0);
    add(CalcMode::count, 0, 9.0, std::nullopt, std::nullopt, std::nullopt, 99.0);
    add(CalcMode::volume, 2, 1.0, 2.0, 3.0, 5.5, 10.0);             // manual quantity wins
    add(CalcMode::perimeter, 2, 1.0, 2.0, std::nullopt, 0.0, 10.0); // manual 0 is ignored
    // The negative manual quantity gives way to the dimensions: -1 * 1.1 * 0.7 * 0.3 = -0.231.
    add(CalcMode::volume, -1, 1.1, 0.7, 0.3, -4.0, 1234.56);        // and a negative one
    // With no dimension at all, each factor of the volume counts as 1, so the quantity is 1.
    add(CalcMode::volume, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 3.0);
    return rows;
}

// Sheet rows of the mixed rows' data lines: one band before the first six, one before the rest.
int sheetRowOf(qsizetype index) {
    return int(index) + (index < 6 ? 3 : 4);
}

// The tolerance is relative to b for large values and a flat 1e-9 below 1, so results near zero
// are not held to an impossible precision. Two equal infinities do not pass, since their
// difference is not a number.
bool closeTo(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

// What an XML parser finds wrong with each XML part of the package, by part name.
QStringList malformedParts(const QByteArray& bytes) {
    QStringList faults;
    const XlsxInspect::Workbook book = XlsxInspect::read(bytes);
    // A package that cannot be read has no parts to go through and would otherwise return an empty
    // list, which callers take to mean that nothing is wrong.
    if (book.partNames.isEmpty()) {
        return {QStringLiteral("no parts")};
    }
    for (const QString& name : book.partNames) {
        // Relationship parts are XML under another ending, so they are parsed too; other parts,
        // such as images, are passed over.
        if (!name.endsWith(u".xml") && !name.endsWith(u".rels")) {
            continue;
        }
        // A part that is listed but cannot be fetched is parsed as an empty document, which the
        // reader reports as an error as well.
        QXmlStreamReader reader(XlsxInspect::part(bytes, name).value_or(QByteArray()));
        // The reader finds faults only as far as it has read, so the whole part is walked through
        // before asking for an error. The loop also ends at the first fault, because atEnd then
        // turns true.
        while (!reader.atEnd()) {
            reader.readNext();
        }
        if (reader.hasError()) {
            faults << name + QStringLiteral(": ") + reader.errorString();
        }
    }
    return faults;
}

// Every character XML 1.0 cannot carry: the control characters but tab, line feed and carriage
// return, U+FFFE, U+FFFF, and halves of a surrogate pair standing alone.
QList<char16_t> charactersXmlForbids() {
    QList<char16_t> forbidden;
    for (char16_t c = 0; c < 0x20; ++c) {
        if (c != u'\t' && c != u'\n' && c != u'\r') {
            forbidden << c;
        }
    }
    // In an order where no two halves make a pair when the characters are put together.
    forbidden << 0xFFFE << 0xFFFF << 0xDC00 << 0xDFFF << 0xD800 << 0xDBFF;
    return forbidden;
}

// Stands for one forbidden UTF-16 unit, so a replaced text keeps its length.
const QString replacement = QString(QChar(0xFFFD));

constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

class TestExcelExportService : public QObject {
    Q_OBJECT

private slots:
    void coverSheetOfAPhysicalClient();
    void coverSheetOfALegalClientWithoutDetails();
    void computationSheetLayout();
    void dataLineCells();
    void sectionBandsAndShading();
    void moneyFormatFollowsTheCurrency_data();
    void moneyFormatFollowsTheCurrency();
    void quantitiesAndTotalsEqualTheSheets();
    void recalculatingGivesTheCachedValues();
    void userTextsStayText();
    void footerWithoutTechnician();
    void saveWritesAndReplacesTheDatedFile();
    void charactersXmlForbidsAreReplaced();
    void textsLongerThanACellAreCut();
    void figuresTooLargeAreMarkedNotRefused();
    void generationRunsOffTheCallingThread();
};

void TestExcelExportService::coverSheetOfAPhysicalClient() {
    const auto book = exportOf(physicalProject(), {row(1, "Mur")});
    QCOMPARE(book.sheetNames, (QStringList{"Cover", "Computation"}));
    // The same project in French: sheet names are translated, so code that looks a sheet up by
    // name has to know the export's language.
    QCOMPARE(exportOf(physicalProject(), {row(1, "Mur")}, "fr").sheetNames,
             (QStringList{"Couverture", "Calcul"}));

    const Sheet& cover = book.sheet("Cover");
    QCOMPARE(cover.columnWidths.value(1), 25.0);
    QCOMPARE(cover.columnWidths.value(2), 45.0);
    QCOMPARE(cover.rowHeights.value(1), 45.0);
    QCOMPARE(cover.rowHeights.value(2), 22.0);
    const Cell title = cover.cell("A1");
    QCOMPARE(title.text, AppLocalizations::of("en").lookup(u"exportDocTitle"));
    QVERIFY(title.look.bold);
    QCOMPARE(title.look.fontSize, 18.0);
    QCOMPARE(title.look.fillColour, QStringLiteral("1565C0"));
    QCOMPARE(title.look.fontColour, QStringLiteral("FFFFFF"));
    QCOMPARE(title.look.horizontal, QStringLiteral("center"));
    QCOMPARE(title.look.vertical, QStringLiteral("center"));
    QVERIFY(cover.merges.contains("A1:B1"));
    QVERIFY(cover.merges.contains("A2:B2"));

    // A blank row parts the blocks: project values fill rows 5 to 8 and leave 9 empty, so the
    // client starts on 10; its two lines leave 13 empty, so the technician starts on 14.
    const QList<QPair<int, QString>> headers{
        {4, "PROJECT"}, {10, "CLIENT"}, {14, "RESPONSIBLE TECHNICIAN"}};
    for (const auto& [r, text] : headers) {
        const Cell header = cover.cell(QStringLiteral("A%1").arg(r));
        QCOMPARE(header.text, text);
        QCOMPARE(header.look.fontColour, QStringLiteral("0D47A1"));
        QCOMPARE(header.look.bottom, QStringLiteral("medium"));
        QCOMPARE(header.look.bottomColour, QStringLiteral("1565C0"));
        QCOMPARE(cover.rowHeights.value(r), 28.0);
        QVERIFY(cover.merges.contains(QStringLiteral("A%1:B%1").arg(r)));
    }
    // The client's first name and surname have a row each, while the technician's are joined in
    // one cell.
    const QList<QPair<int, QString>> values{
        {5, "Cameroun"}, {6, "Douala"},   {7, "Akwa"},       {8, "EUR"},         {11, "Jean-Luc"},
        {12, "Dupont"},  {15, "Awa Ngo"}, {16, "Ingénieur"}, {17, "RC/DLA/2020"}};
    for (const auto& [r, text] : values) {
        QCOMPARE(cover.cell(QStringLiteral("B%1").arg(r)).text, text);
        QVERIFY(cover.cell(QStringLiteral("A%1").arg(r)).text.endsWith(u':'));
    }
    QCOMPARE(cover.cell("A5").text, QStringLiteral("Country:"));
    QCOMPARE(cover.cell("A5").look.fontColour, QStringLiteral("616161"));
    // These are the gaps between the blocks. Two rows stay empty after the last technician line on
    // 17, which puts the date on row 20.
    QVERIFY(!cover.has("A9") && !cover.has("A13") && !cover.has("A18") && !cover.has("A19"));
    QCOMPARE(cover.cell("A20").text, QStringLiteral("Generated: 05/03/2025"));
    QCOMPARE(cover.cell("A20").look.horizontal, QStringLiteral("right"));
}

void TestExcelExportService::coverSheetOfALegalClientWithoutDetails() {
    ProjectConfig config = physicalProject();
    // The first name and surname of the physical client are still set, but a legal client's block
    // must not show them.
    config.clientType = ClientType::legal;
    // One detail is null and the other an empty string: both leave out their line, label included,
    // so the client block shrinks to its header.
    config.companyName = std::nullopt;
    config.rccmClient = QString();
    config.municipality.clear();
    const Sheet cover = exportOf(config, {row(1, "Mur")}).sheet("Cover");
    // Project 4 to 7 (no municipality), client header alone on 9, technician from 11.
    QCOMPARE(cover.cell("B7").text, QStringLiteral("EUR"));
    QCOMPARE(cover.cell("A9").text, QStringLiteral("CLIENT"));
    QCOMPARE(cover.cell("A11").text, QStringLiteral("RESPONSIBLE TECHNICIAN"));
    QCOMPARE(cover.cell("B12").text, QStringLiteral("Awa Ngo"));
    QCOMPARE(cover.cell("A17").text, QStringLiteral("Generated: 05/03/2025"));

    // With both details given, the company takes row 10 and its registration row 11, directly
    // under the client header on row 9.
    config.companyName = QStringLiteral("Société Générale S.A.");
    config.rccmClient = QStringLiteral("RC/YAO/1999/B/12");
    const Sheet named = exportOf(config, {row(1, "Mur")}).sheet("Cover");
    QCOMPARE(named.cell("A10").text, QStringLiteral("Company:"));
    QCOMPARE(named.cell("B10").text, QStringLiteral("Société Générale S.A."));
    QCOMPARE(named.cell("B11").text, QStringLiteral("RC/YAO/1999/B/12"));
}

// The rows name no section, so no band is inserted: lines are on rows 2 to 4 and the total on row
// 5.
void TestExcelExportService::computationSheetLayout() {
    const Sheet sheet =
        exportOf(physicalProject(), {row(1, "A"), row(2, "B"), row(3, "C")}).sheet("Computation");
    const QStringList headers{"#",      "Description", "Custom Note", "Length",     "Width",
                              "Height", "Quantity",    "Unit",        "Unit Price", "Total",
                              "Labor",  "Material",    "Equipment",   "Overhead",   "Notes"};
    const QList<double> widths{6, 35, 16, 10, 10, 10, 12, 8, 15, 18, 14, 14, 14, 14, 25};
    const AppLocalizations en = AppLocalizations::of("en");
    // Fifteen columns, A to O, so one letter added to 'A' is enough to build the reference.
    for (int c = 0; c < 15; ++c) {
        const Cell header = sheet.cell(QChar(u'A' + c) + QStringLiteral("1"));
        QCOMPARE(sheet.columnWidths.value(c + 1), widths[c]);
        QVERIFY(header.look.bold);
        QCOMPARE(header.look.fillColour, QStringLiteral("1565C0"));
        QCOMPARE(header.look.border, QStringLiteral("thin"));
        QCOMPARE(header.look.borderColour, QStringLiteral("E0E0E0"));
        // The texts of columns A and H are compared exactly. The others only have to be there and
        // not open with a square bracket, while column C is compared with its translation after
        // the loop.
        if (c == 0 || c == 7) {
            QCOMPARE(header.text, headers[c]);
        } else {
            QVERIFY2(!header.text.isEmpty() && !header.text.startsWith(u'['),
                     qPrintable(header.text));
        }
    }
    QCOMPARE(sheet.cell("C1").text, en.lookup(u"catCustomNote"));
    QCOMPARE(sheet.rowHeights.value(1), 28.0);

    for (int r = 2; r <= 4; ++r) {
        QCOMPARE(sheet.cell(QStringLiteral("A%1").arg(r)).number(), double(r - 1));
    }
    const Cell total = sheet.cell("J5");
    QCOMPARE(total.formula, QStringLiteral("SUM(J2:J4)"));
    // Three lines of 60 each. The reader returns the value stored beside the formula, so a program
    // that does not recalculate shows the same total.
    QCOMPARE(total.number(), 180.0);
    QCOMPARE(sheet.cell("A5").text, QStringLiteral("GRAND TOTAL"));
    QVERIFY(sheet.merges.contains("A5:I5"));
    QCOMPARE(sheet.cell("A5").look.fillColour, QStringLiteral("0D47A1"));
    QCOMPARE(sheet.rowHeights.value(5), 32.0);
    // No row has a cost share, yet the four columns still get their sums, with 0 as the stored
    // value.
    for (const char* letter : {"K", "L", "M", "N"}) {
        const Cell share = sheet.cell(QStringLiteral("%1%2").arg(letter).arg(5));
        // The at sign is a placeholder for the column letter, because the letter occurs twice: for
        // K the text becomes SUM(K2:K4).
        QCOMPARE(share.formula, QStringLiteral("SUM(@2:@4)").replace(u'@', QLatin1String(letter)));
        QCOMPARE(share.number(), 0.0);
        QCOMPARE(share.look.fontSize, 10.0);
    }
    // The footer is placed from the total row: currency two rows below it, place and signature
    // four below, RCCM five below. With the total on row 5 that gives rows 7, 9 and 10.
    QCOMPARE(sheet.cell("A7").text,
             QStringLiteral("Currency: EUR | 1 EUR = 655.957 FCFA | Generated: 05/03/2025"));
    QVERIFY(sheet.merges.contains("A7:J7"));
    QCOMPARE(sheet.cell("A9").text, QStringLiteral("Douala, 05/03/2025"));
    QVERIFY(sheet.merges.contains("A9:D9"));
    QCOMPARE(sheet.cell("E9").text, QStringLiteral("Ingénieur: Awa Ngo"));
    QVERIFY(sheet.merges.contains("E9:J9"));
    QCOMPARE(sheet.cell("E10").text, QStringLiteral("RCCM: RC/DLA/2020"));
    QVERIFY(!sheet.has("A11"));
}

// Five plain rows come first, so the row under study is the sixth and lies on sheet row 7.
void TestExcelExportService::dataLineCells() {
    QList<ComputationRow> rows;
    for (int i = 1; i <= 5; ++i) {
        rows << row(i, QStringLiteral("Row %1").arg(i));
    }
    // Its order number is 7 although it is sixth in the list, so cell A7 shows that the stored
    // number is written and not a recount.
    ComputationRow r = row(7, QStringLiteral("Dalle"), 25.0);
    r.category = CategoryType::newConstruction;
    r.length = 4.0;
    // The missing width tests the factor of 1: 2 * 4 * 1 * 0.2 gives a quantity of 1.6, and at 25
    // a total of 40. Labor at 30 percent is then 12 and equipment at 12.5 percent is 5.
    r.width = std::nullopt;
    r.height = 0.2;
    r.multiplier = 2;
    r.unitType = UnitType::m3;
    r.laborPercent = 30;
    r.equipmentPercent = 12.5;
    r.notes = QStringLiteral("Béton C25/30");
    rows << r << row(8, QStringLiteral("Sans frais"));
    const Sheet sheet = exportOf(physicalProject(), rows).sheet("Computation");

    QCOMPARE(sheet.cell("A7").number(), 7.0);
    QCOMPARE(sheet.cell("A7").look.horizontal, QStringLiteral("center"));
    // The tag before the description stays Italian in an English export, while the category column
    // beside it is translated.
    QCOMPARE(sheet.cell("B7").text, QStringLiteral("[NUOVA COSTRUZIONE] Dalle"));
    QCOMPARE(sheet.cell("C7").text, QStringLiteral("New Construction"));
    QCOMPARE(sheet.cell("C7").look.fontColour, QStringLiteral("1565C0"));
    QCOMPARE(sheet.cell("D7").number(), 4.0);
    QCOMPARE(sheet.cell("D7").look.numberFormat, QStringLiteral("#,##0.00"));
    // A missing dimension is written as a plain 0 without the two-decimal format. The quantity
    // formula relies on this number, since it reads 0 as a factor of 1.
    QCOMPARE(sheet.cell("E7").number(), 0.0);
    QCOMPARE(sheet.cell("E7").look.numberFormat, QString());
    QCOMPARE(sheet.cell("E7").look.horizontal, QStringLiteral("right"));
    QCOMPARE(sheet.cell("F7").number(), 0.2);
    const Cell quantity = sheet.cell("G7");
    // The multiplier is written into the formula as a number because no column holds it, so a
    // later change to a dimension in the sheet still counts it.
    QCOMPARE(quantity.formula, QStringLiteral("2*IF(D7=0,1,D7)*IF(E7=0,1,E7)*IF(F7=0,1,F7)"));
    // The stored value has to match the application's own calculation, so sheet and screen agree
    // before anything is recalculated.
    QCOMPARE(quantity.number(), r.quantity());
    QCOMPARE(quantity.look.numberFormat, QStringLiteral("#,##0.00"));
    QCOMPARE(sheet.cell("H7").text, QStringLiteral("m³"));
    QCOMPARE(sheet.cell("I7").number(), 25.0);
    const Cell amount = sheet.cell("J7");
    QCOMPARE(amount.formula, QStringLiteral("G7*I7"));
    QCOMPARE(amount.number(), r.total());
    QVERIFY(amount.look.bold);
    // The percentage is part of the formula, as the multiplier is above, and the share is taken
    // from the line's total in column J.
    QCOMPARE(sheet.cell("K7").formula, QStringLiteral("J7*30.0/100"));
    QCOMPARE(sheet.cell("K7").number(), r.laborValue());
    QCOMPARE(sheet.cell("K7").look.fontColour, QStringLiteral("1565C0"));
    // A share of 0 percent leaves the cell without a value, not with a 0.
    QVERIFY(!sheet.cell("L7").hasValue);
    QCOMPARE(sheet.cell("M7").formula, QStringLiteral("J7*12.5/100"));
    QCOMPARE(sheet.cell("M7").look.fontColour, QStringLiteral("E65100"));
    QCOMPARE(sheet.cell("O7").text, QStringLiteral("Béton C25/30"));
    QCOMPARE(sheet.cell("O7").look.fontColour, QStringLiteral("757575"));
    // The row without shares or notes still gets its styled cells, so the grid shows no holes and
    // only the content is absent.
    for (const char* letter : {"K", "L", "M", "N", "O"}) {
        const Cell empty = sheet.cell(QString::fromLatin1(letter) + u'8');
        QVERIFY(!empty.hasValue && empty.formula.isEmpty());
        QCOMPARE(empty.look.border, QStringLiteral("thin"));
        QCOMPARE(empty.look.fontSize, 9.0);
    }
    QCOMPARE(sheet.cell("N9").formula, QStringLiteral("SUM(N2:N8)"));
}

void TestExcelExportService::sectionBandsAndShading() {
    QList<ComputationRow> rows;
    for (const char* section : {"masonry", "Masonry", "plumbing", "", "plumbing"}) {
        rows << row(int(rows.size()) + 1, QStringLiteral("R"));
        rows.last().sectionName = QString::fromUtf8(section);
    }
    // Gives the second row the same section name as the first, so the two lie under one band.
    rows[1].sectionName = QStringLiteral("masonry");
    const Sheet sheet = exportOf(physicalProject(), rows).sheet("Computation");
    // Band, two lines, band, three lines (the last resumes plumbing without a band).
    QCOMPARE(sheet.cell("A2").text, QStringLiteral("Maçonnerie"));
    QCOMPARE(sheet.cell("A2").look.fillColour, QStringLiteral("E3F2FD"));
    QCOMPARE(sheet.cell("A2").look.borderColour, QStringLiteral("90CAF9"));
    QCOMPARE(sheet.cell("A2").look.fontSize, 11.0);
    QCOMPARE(sheet.rowHeights.value(2), 24.0);
    QCOMPARE(sheet.cell("A5").text, QStringLiteral("Plomberie"));
    // The pattern picks merges over the full width from A to O, which only bands have; the total's
    // merge ends at column I. Two matches therefore mean two bands and none for the empty or the
    // resumed section.
    QCOMPARE(sheet.merges.filter(QRegularExpression("^A\\d+:O\\d+$")),
             (QStringList{"A2:O2", "A5:O5"}));
    // Shading alternates by data line and not by sheet row: rows 4 and 7 are shaded, 6 and 8 are
    // not, so a band in between does not upset the pattern.
    const QList<QPair<int, bool>> lines{{3, false}, {4, true}, {6, false}, {7, true}, {8, false}};
    for (const auto& [r, shaded] : lines) {
        for (const char* letter : {"A", "G", "O"}) {
            QCOMPARE(sheet.cell(QStringLiteral("%1%2").arg(letter).arg(r)).look.fillColour,
                     shaded ? QStringLiteral("F5F5F5") : QString());
        }
    }
    // The range runs over the band on row 5 too, which adds nothing to the sum: five lines of 60
    // make 300.
    QCOMPARE(sheet.cell("J9").formula, QStringLiteral("SUM(J2:J8)"));
    QCOMPARE(sheet.cell("J9").number(), 300.0);
}

void TestExcelExportService::moneyFormatFollowsTheCurrency_data() {
    QTest::addColumn<CurrencyType>("currency");
    QTest::addColumn<QString>("format");
    QTest::newRow("euro") << CurrencyType::eur << "#,##0.00";
    QTest::newRow("CFA franc") << CurrencyType::fcfa << "#,##0";
    QTest::newRow("US dollar") << CurrencyType::usd << "#,##0.00";
}

void TestExcelExportService::moneyFormatFollowsTheCurrency() {
    QFETCH(CurrencyType, currency);
    QFETCH(QString, format);
    ProjectConfig config = physicalProject();
    config.currency = currency;
    ComputationRow r = row(1, "Mur", 15000);
    // A share is needed because an empty overhead cell would not show which money format it gets.
    // The line is on row 2 and the totals on row 3.
    r.overheadPercent = 10;
    const Sheet sheet = exportOf(config, {r}).sheet("Computation");
    for (const char* reference : {"I2", "J2", "N2", "J3", "K3", "N3"}) {
        QCOMPARE(sheet.cell(reference).look.numberFormat, format);
    }
    // The quantity is no money, so it keeps two decimals even where the currency has none.
    QCOMPARE(sheet.cell("G2").look.numberFormat, QStringLiteral("#,##0.00"));
    QVERIFY(sheet.cell("A5").text.startsWith("Currency: " + toString(currency) + " | "));
}

// Goes through the mixed rows to compare the values stored in the file with those of the
// application; the next case has a spreadsheet program work out the formulas behind them.
void TestExcelExportService::quantitiesAndTotalsEqualTheSheets() {
    const QList<ComputationRow> rows = mixedRows();
    const Sheet sheet = exportOf(physicalProject(), rows).sheet("Computation");
    double grandTotal = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ComputationRow& r = rows[i];
        const int n = sheetRowOf(i);
        const Cell quantity = sheet.cell(QStringLiteral("G%1").arg(n));
        QCOMPARE(quantity.number(), r.quantity());
        // A manual quantity and a count are plain numbers; the other modes recalculate.
        const bool plain =
            (r.manualQuantity && *r.manualQuantity > 0) || r.calcMode == CalcMode::count;
        // Only a manual quantity above 0 makes the cell a plain number. The rows with 0 and -4
        // must keep a formula, as their dimensions decide.
        QCOMPARE(quantity.formula.isEmpty(), plain);
        QCOMPARE(sheet.cell(QStringLiteral("J%1").arg(n)).number(), r.total());
        grandTotal += r.total();
    }
    // The negative length is kept: 1.5 * -2 * 3.
    QCOMPARE(sheet.cell(QStringLiteral("D%1").arg(sheetRowOf(3))).number(), -2.0);
    QCOMPARE(sheet.cell(QStringLiteral("G%1").arg(sheetRowOf(3))).number(), -9.0);
    // Thirteen rows put the last line on row 16, so the total is on 17 and sums J2 to J16, second
    // band included.
    const int t = sheetRowOf(rows.size() - 1) + 1;
    QCOMPARE(sheet.cell(QStringLiteral("J%1").arg(t)).formula,
             QStringLiteral("SUM(J2:J%1)").arg(t - 1));
    // A tolerance is used because both sides add many rounded products, and the sum may differ in
    // its last digits.
    QVERIFY(closeTo(sheet.cell(QStringLiteral("J%1").arg(t)).number(), grandTotal));
}

// The stored values come from the application and the formulas are written separately.
// Recalculating in LibreOffice shows that both give the same figures, so opening or editing the
// workbook does not change a total.
void TestExcelExportService::recalculatingGivesTheCachedValues() {
    if (!LibreOfficeRecalc::available()) {
        // Skipped, not failed, on a machine without LibreOffice; there the agreement between
        // formulas and stored values goes unchecked.
        QSKIP("LibreOffice is not installed");
    }
    const QList<ComputationRow> rows = mixedRows();
    const QByteArray bytes =
        ExcelExportService::build(physicalProject(), rows, AppLocalizations::of("en"), kToday);
    const Sheet cached = XlsxInspect::read(bytes).sheet("Computation");
    const auto recalculated = LibreOfficeRecalc::recalculate(bytes);
    QVERIFY(recalculated);
    const LibreOfficeRecalc::Table table = recalculated->value("Computation");
    QVERIFY(!table.isEmpty());
    int formulas = 0;
    for (auto c = cached.cells.cbegin(); c != cached.cells.cend(); ++c) {
        if (c->formula.isEmpty()) {
            continue;
        }
        ++formulas;
        const QString& reference = c.key();
        // References have a single column letter, since the sheet ends at O. Letter and row number
        // are turned into indexes from 0 for the recalculated table, so G3 is row 2, column 6.
        const int column = reference[0].unicode() - u'A';
        const int r = reference.mid(1).toInt() - 1;
        const double value = table.value(r).value(column).toDouble();
        QVERIFY2(closeTo(value, c->number()),
                 qPrintable(QStringLiteral("%1 =%2 recalculates to %3, cached %4")
                                .arg(reference, c->formula)
                                .arg(value, 0, 'g', 17)
                                .arg(c->number(), 0, 'g', 17)));
    }
    // Shows that the loop really compared something: thirteen rows ask for more than 39 formulas,
    // so a sheet read back without its formulas fails here.
    QVERIFY(formulas > 3 * rows.size());
}

// Texts that open with =, +, - or @ look like formulas to a spreadsheet program. They have to be
// stored as strings, unchanged and without an escape sign in front.
void TestExcelExportService::userTextsStayText() {
    ProjectConfig config = physicalProject();
    config.city = QStringLiteral("=HYPERLINK(\"http://x\")");
    config.clientName = QStringLiteral("=1+1");
    config.technicianTitle = QStringLiteral("+Chef");
    ComputationRow r = row(1, QStringLiteral("=SUM(A1:A9)"));
    r.notes = QStringLiteral("@note");
    r.sectionName = QStringLiteral("-Wing A");
    const auto book = exportOf(config, {r});
    const Sheet sheet = book.sheet("Computation");
    // A section name the exporter does not know is not printed: the band shows this general title
    // in its place. It also moves the line to row 3 and the signature to row 8.
    QCOMPARE(sheet.cell("A2").text, QStringLiteral("Elenco Prezzi"));
    QCOMPARE(sheet.cell("B3").text, QStringLiteral("=SUM(A1:A9)"));
    QCOMPARE(sheet.cell("O3").text, QStringLiteral("@note"));
    QVERIFY(sheet.cell("A8").text.startsWith(u"=HYPERLINK"));
    QCOMPARE(book.sheet("Cover").cell("B11").text, QStringLiteral("=1+1"));
    for (const Sheet& s : book.sheets) {
        for (auto c = s.cells.cbegin(); c != s.cells.cend(); ++c) {
            // Leaves out the columns where the exporter writes formulas of its own, such as G and
            // J, and checks the cells that carry the user's words: description, notes, the cover
            // and the two signature cells.
            if (c.key().startsWith(u'B') || c.key().startsWith(u'O') || s.name == "Cover" ||
                c.key() == "A8" || c.key() == "E8") {
                QVERIFY2(c->formula.isEmpty(), qPrintable(s.name + " " + c.key()));
            }
        }
    }
}

void TestExcelExportService::footerWithoutTechnician() {
    ProjectConfig config = physicalProject();
    config.technicianName.clear();
    // Clears the surname as null and the other technician fields as empty strings; both have to
    // count as absent.
    config.technicianSurname = std::nullopt;
    config.technicianTitle.clear();
    config.technicianRccm.clear();
    const auto book = exportOf(config, {row(1, "A")});
    const Sheet sheet = book.sheet("Computation");
    // With neither title nor name, the separator between them is what remains in the signature
    // cell. One line puts the total on row 3, so the signature is on 7 and the RCCM line, which is
    // left out, would be on 8.
    QCOMPARE(sheet.cell("E7").text, QStringLiteral(": "));
    QVERIFY(!sheet.has("E8"));
    // The technician block keeps its header alone.
    const Sheet cover = book.sheet("Cover");
    QCOMPARE(cover.cell("A14").text, QStringLiteral("RESPONSIBLE TECHNICIAN"));
    QCOMPARE(cover.cell("A17").text, QStringLiteral("Generated: 05/03/2025"));
}

void TestExcelExportService::saveWritesAndReplacesTheDatedFile() {
    TestFolder folder;
    const auto clock = std::make_shared<FixedClock>();
    const AppLocalizations en = AppLocalizations::of("en");
    const QString first =
        syncAwait(ExcelSaveHelper::generateAndSave(physicalProject(), {row(1, "A")}, en,
                                                   folder.folders(), clock))
            .path;
    // The hyphen of the first name is dropped, name and surname are joined by an underscore, and
    // the date comes from the clock.
    QCOMPARE(first, folder.folders()->documentsPath() + "/BoQ_JeanLuc_Dupont_20250305.xlsx");
    // Saves again with two rows under the same name and date. The path must be the same, and the
    // total's range below shows that the new content replaced the old.
    const QString second =
        syncAwait(ExcelSaveHelper::generateAndSave(physicalProject(), {row(1, "A"), row(2, "B")},
                                                   en, folder.folders(), clock))
            .path;
    QCOMPARE(second, first);
    QFile file(second);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const Sheet sheet = XlsxInspect::read(file.readAll()).sheet("Computation");
    QCOMPARE(sheet.cell("J4").formula, QStringLiteral("SUM(J2:J3)"));
    QCOMPARE(QDir(folder.folders()->documentsPath()).entryList(QDir::Files).size(), 1);

    // generate hands back the same workbook without writing anything.
    const QByteArray bytes =
        syncAwait(ExcelExportService::generate(physicalProject(), {row(1, "A")}, en, clock));
    QCOMPARE(XlsxInspect::read(bytes).sheet("Cover").cell("A20").text,
             QStringLiteral("Generated: 05/03/2025"));
    // Still the one saved file: generate returned its bytes and added nothing to the folder.
    QCOMPARE(QDir(folder.folders()->documentsPath()).entryList(QDir::Files).size(), 1);
}

// Both the workbook and the saved file are built, dated and written on a worker, so the
// awaiting thread stays free.
void TestExcelExportService::generationRunsOffTheCallingThread() {
    const AppLocalizations en = AppLocalizations::of("en");
    const auto generateClock = std::make_shared<ThreadNotingClock>(QDateTime(kToday, QTime(9, 0)));
    const QByteArray bytes = syncAwait(
        ExcelExportService::generate(physicalProject(), {row(1, "A")}, en, generateClock));
    // The null check comes first because null also differs from the current thread: without it, a
    // clock that was never read would pass the next line.
    QVERIFY(generateClock->readOn() != nullptr);
    QVERIFY(generateClock->readOn() != QThread::currentThread());
    QCOMPARE(XlsxInspect::read(bytes).sheet("Computation").cell("B2").text, QStringLiteral("A"));

    // The saving path is checked with a clock of its own, so a reading left over from generate
    // cannot stand in for it.
    TestFolder folder;
    const auto saveClock = std::make_shared<ThreadNotingClock>(QDateTime(kToday, QTime(9, 0)));
    const QString path =
        syncAwait(ExcelSaveHelper::generateAndSave(physicalProject(), {row(1, "A")}, en,
                                                   folder.folders(), saveClock))
            .path;
    QVERIFY(QFile::exists(path));
    QVERIFY(saveClock->readOn() != nullptr);
    QVERIFY(saveClock->readOn() != QThread::currentThread());
}

// A text may hold characters XML cannot write (the CSV reader accepts U+FFFE, for one): each
// becomes U+FFFD, so every part stays well-formed and every row reads back.
void TestExcelExportService::charactersXmlForbidsAreReplaced() {
    const QList<char16_t> forbidden = charactersXmlForbids();
    QString all;
    QList<ComputationRow> rows;
    for (const char16_t c : forbidden) {
        const QString character(QChar{c});
        all += character;
        ComputationRow r = row(int(rows.size()) + 1, u'a' + character + u'b');
        // The names differ before their characters are replaced, so each row opens a band of its
        // own although the printed bands look alike.
        r.sectionName = character + QStringLiteral("Wing");
        r.notes = QStringLiteral("n") + character;
        rows << r;
    }
    // A pair above U+FFFF is a character XML allows, and stays whole; a high half at the very
    // end has no partner.
    rows << row(int(rows.size()) + 1, QStringLiteral("😀 end") + QChar(0xD83D));
    ProjectConfig config = physicalProject();
    // Puts all the forbidden characters into one text. The order of the list matters here: a high
    // half followed by a low one would form a valid pair and not be replaced.
    config.country = all;
    config.city = QStringLiteral("Dou") + all;
    config.clientName = all + QStringLiteral("Jean");
    config.technicianTitle = all;
    config.technicianRccm = all;

    const QByteArray bytes =
        ExcelExportService::build(config, rows, AppLocalizations::of("en"), kToday);
    // Checked before the cells, since a part that is not well-formed could make the reader miss
    // rows and blur the cause of a failure.
    QCOMPARE(malformedParts(bytes), QStringList());
    const auto book = XlsxInspect::read(bytes);
    const Sheet sheet = book.sheet("Computation");
    // One replacement for each forbidden unit: 35 of them, neither merged nor dropped.
    const QString replaced = QString(forbidden.size(), QChar(0xFFFD));
    // Each row under its own band, the names being different.
    for (qsizetype i = 0; i < forbidden.size(); ++i) {
        // Band and line take two rows for each character: index 0 has its band on row 2 and its
        // line on row 3, index 1 on rows 4 and 5.
        const QString n = QString::number(2 * i + 3);
        QCOMPARE(sheet.cell("B" + n).text, u'a' + replacement + u'b');
        QCOMPARE(sheet.cell("O" + n).text, QStringLiteral("n") + replacement);
        QCOMPARE(sheet.cell("A" + QString::number(2 * i + 2)).text,
                 QStringLiteral("Elenco Prezzi"));
    }
    // The last row names no section, so it follows directly without a band: 2 * 35 + 2 = 72.
    // Total, currency and signature rows are counted on from there, which puts the signature on
    // 77.
    const int last = 2 * int(forbidden.size()) + 2;
    QCOMPARE(sheet.cell("B" + QString::number(last)).text, QStringLiteral("😀 end") + replacement);
    const Sheet cover = book.sheet("Cover");
    QCOMPARE(cover.cell("B5").text, replaced);
    QCOMPARE(cover.cell("B6").text, QStringLiteral("Dou") + replaced);
    QCOMPARE(cover.cell("B11").text, replaced + QStringLiteral("Jean"));
    QCOMPARE(cover.cell("B16").text, replaced);
    QCOMPARE(sheet.cell("E" + QString::number(last + 5)).text,
             replaced + QStringLiteral(": Awa Ngo"));
    QCOMPARE(sheet.cell("E" + QString::number(last + 6)).text, QStringLiteral("RCCM: ") + replaced);
}

// The spreadsheet program opens no cell of more than 32,767 characters, and the writer refuses
// one: such a text is cut there with an end mark, and the rest of the sheet is written.
void TestExcelExportService::textsLongerThanACellAreCut() {
    const qsizetype limit = 32767;
    // The mark is three characters long and counts towards the limit, so a cut text keeps at most
    // 32764 of its own.
    const QString mark = QStringLiteral("[…]");
    ComputationRow longest = row(1, QString(40000, u'x'));
    longest.notes = QString(limit, u'n'); // exactly the limit: kept whole
    ComputationRow paired = row(2, QString());
    // A pair above U+FFFF straddles the cut: it goes whole.
    paired.description = QString(limit - mark.size() - 1, u'p') + QStringLiteral("😀tail");
    // One character too many is enough: four have to go to make room for the mark.
    paired.notes = QString(limit + 1, u'o');
    ProjectConfig config = physicalProject();
    config.city = QString(50000, u'c');

    // Unlike build, compose also returns how many texts were shortened, so a caller can tell the
    // user about it.
    const ExcelExportService::Result result =
        ExcelExportService::compose(config, {longest, paired}, AppLocalizations::of("en"), kToday);
    QCOMPARE(result.shortenedTexts, 5); // the two descriptions, a note, the city twice
    QCOMPARE(malformedParts(result.bytes), QStringList());
    const auto book = XlsxInspect::read(result.bytes);
    const Sheet sheet = book.sheet("Computation");
    QCOMPARE(sheet.cell("B2").text, QString(limit - mark.size(), u'x') + mark);
    QCOMPARE(sheet.cell("O2").text, longest.notes);
    QCOMPARE(sheet.cell("B3").text, QString(limit - mark.size() - 1, u'p') + mark);
    QCOMPARE(sheet.cell("O3").text, QString(limit - mark.size(), u'o') + mark);
    QCOMPARE(book.sheet("Cover").cell("B6").text, QString(limit - mark.size(), u'c') + mark);
    // Shortening the texts leaves the figures of the same row as they were.
    QCOMPARE(sheet.cell("J2").number(), longest.total());
}

// Figures no cell can hold leave their cells without a number and show the mark, in place of
// refusing the whole workbook: rows of an older file whose own figures are infinite, and rows
// each finite whose sum passes the largest double.
void TestExcelExportService::figuresTooLargeAreMarkedNotRefused() {
    ComputationRow first = row(1, QStringLiteral("A"), 1.0);
    // At a price of 1 the line comes to 1e308, which a double still holds. Its copy makes the sum
    // 2e308, above the largest double of about 1.8e308.
    first.manualQuantity = 1e308;
    first.laborPercent = 1;
    ComputationRow second = first;
    second.orderNumber = 2;
    ComputationRow infinite = row(3, QStringLiteral("C"), 2.0);
    // Two finite dimensions whose product, 1e400, overflows to infinity, so quantity, total and
    // labor share of this row all lose their number.
    infinite.length = 1e200;
    infinite.width = 1e200;
    infinite.laborPercent = 10;
    ComputationRow plain = row(4, QStringLiteral("D"), 10.0);
    // Here the price itself is infinite while the quantity stays at 6, so the mark is expected in
    // the price and total columns.
    plain.unitPrice = inf;

    for (const QString& language :
         {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("it")}) {
        const QString mark = AppLocalizations::of(language).lookup(u"exportValueTooLarge");
        const QByteArray bytes =
            ExcelExportService::build(physicalProject(), {first, second, infinite, plain},
                                      AppLocalizations::of(language), kToday);
        QCOMPARE(malformedParts(bytes), QStringList());
        // The sheet is taken by position because its name changes with the language.
        const Sheet sheet = XlsxInspect::read(bytes).sheets.value(1);
        // The large but finite figures keep their numbers: only cells whose own value overflows
        // are marked, not the whole column.
        QCOMPARE(sheet.cell("J2").number(), 1e308);
        QCOMPARE(sheet.cell("K2").number(), 1e306);
        QCOMPARE(sheet.cell("G4").text, mark);
        QCOMPARE(sheet.cell("J4").text, mark);
        // The formula has to go along with the number, or a recalculation would put an error or an
        // overflow in place of the mark.
        QVERIFY(sheet.cell("J4").formula.isEmpty());
        QCOMPARE(sheet.cell("I5").text, mark);
        QCOMPARE(sheet.cell("J5").text, mark);
        // The total on row 6 is marked because its sum is infinite, although two of its four lines
        // hold ordinary numbers.
        QCOMPARE(sheet.cell("J6").text, mark);
        QVERIFY(sheet.cell("J6").formula.isEmpty());
        QCOMPARE(sheet.cell("K4").text, mark);
        QCOMPARE(sheet.cell("K6").text, mark);
        // No row has a material share, so this sum stays a plain 0: overflow in one column does
        // not spread to the others.
        QCOMPARE(sheet.cell("L6").number(), 0.0);
    }
}

QTEST_GUILESS_MAIN(TestExcelExportService)
#include "tst_excel_export_service.moc"
