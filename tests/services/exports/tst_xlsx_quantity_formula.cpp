/*
 * Checks the formula texts that stand for a row's quantity in an exported spreadsheet. The number
 * writers come first, then the exact formula per calculation mode, and last a whole workbook that
 * LibreOffice recalculates. That last test writes one row per entry of kCases with a wrong cached
 * result, so a match proves that the formula itself computes the quantity. It is skipped where
 * LibreOffice is absent, and the text comparisons then stand alone.
 */
#include "services/exports/xlsx_quantity_formula.h"
#include "services/exports/xlsx_workbook.h"
#include "support/libreoffice_recalc.h"

#include <QtTest>

#include <cmath>

using Dimension = std::optional<double>;
// Qt Test keeps table values as QVariant, so both types must be known to the meta-object system
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(CalcMode)
Q_DECLARE_METATYPE(Dimension)

namespace {

// One row of the recalculated sheet. An empty dimension and a zero one are written alike and both
// count as 1, so "volume zero width" gives 2 * 1 * 4 = 8.
struct Case {
    const char* name;
    CalcMode mode;
    // Zero counts as 1: a multiplier of 0 with 2 x 5 still gives 10.
    double multiplier;
    // The order matters: the three go to columns D, E and F, which the formula names. Perimeter
    // leaves the height out: 2 * 2 * (2 + 3) = 20 with a height of 9.
    Dimension length, width, height;
    double quantity; // what the takeoff sheet shows for the row
};

// Worked out by hand from the sheet's quantity rule.
const Case kCases[] = {
    {"volume 2x3", CalcMode::volume, 1, 2.0, 3.0, std::nullopt, 6},
    {"volume zero width", CalcMode::volume, 1, 2.0, 0.0, 4.0, 8},
    {"area with height", CalcMode::area, 1, 2.0, 3.0, 4.0, 24},
    {"area times 2.5", CalcMode::area, 2.5, 1.2, 3.0, std::nullopt, 9},
    {"volume no dimension", CalcMode::volume, 3, std::nullopt, std::nullopt, std::nullopt, 3},
    {"negative length", CalcMode::volume, 1, -2.0, 3.0, std::nullopt, -6},
    {"negative multiplier", CalcMode::area, -1, 2.0, 5.0, std::nullopt, -10},
    {"multiplier 0 counts 1", CalcMode::area, 0, 2.0, 5.0, std::nullopt, 10},
    {"perimeter", CalcMode::perimeter, 2, 2.0, 3.0, 9.0, 20},
    {"perimeter no width", CalcMode::perimeter, 1, 4.0, std::nullopt, std::nullopt, 10},
    {"circular", CalcMode::circular, 1, 1.0, 7.0, std::nullopt, 3.141592653589793},
    {"circular radius 2 times 3", CalcMode::circular, 3, 2.0, std::nullopt, std::nullopt,
     3 * 3.141592653589793 * 2 * 2},
    {"fractions", CalcMode::volume, 1.1, 0.1, 0.2, 0.3, 1.1 * 0.1 * 0.2 * 0.3},
};

} // namespace

class TestXlsxQuantityFormula : public QObject {
    Q_OBJECT

private slots:
    void numberTexts_data();
    void numberTexts();
    void formulaTexts_data();
    void formulaTexts();
    void recalculatesToTheSheetsQuantity();
};

void TestXlsxQuantityFormula::numberTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("decimal");
    // A whole number gets ".0" in the decimal form only.
    QTest::newRow("whole") << 30.0 << "30"
                           << "30.0";
    QTest::newRow("half") << 12.5 << "12.5"
                          << "12.5";
    QTest::newRow("tenth") << 0.1 << "0.1"
                           << "0.1";
    QTest::newRow("negative") << -2.0 << "-2"
                              << "-2.0";
    // The exponent form already reads as a floating value, so no ".0" is added.
    QTest::newRow("tiny") << 1e-7 << "1e-07"
                          << "1e-07";
    // Sixteen digits are needed here: cut to fifteen, the text would read back as a different
    // double.
    QTest::newRow("long") << 1.0 / 3.0 << "0.3333333333333333"
                          << "0.3333333333333333";
}

void TestXlsxQuantityFormula::numberTexts() {
    QFETCH(double, value);
    QFETCH(QString, number);
    QFETCH(QString, decimal);
    QCOMPARE(xlsxNumberText(value), number);
    QCOMPARE(xlsxDecimalText(value), decimal);
    // The text must lead back to the value it was written from, or the formula would compute with
    // another multiplier.
    QCOMPARE(xlsxNumberText(value).toDouble(), value);
}

void TestXlsxQuantityFormula::formulaTexts_data() {
    QTest::addColumn<CalcMode>("mode");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<Dimension>("manual");
    QTest::addColumn<QString>("formula");
    // Each dimension is wrapped so that a zero or blank cell acts as the factor 1 instead of
    // wiping out the product.
    const QString l = "IF(D7=0,1,D7)", w = "IF(E7=0,1,E7)", h = "IF(F7=0,1,F7)";
    QTest::newRow("volume") << CalcMode::volume << 1.0 << Dimension{}
                            << "=" + l + "*" + w + "*" + h;
    QTest::newRow("area times 2") << CalcMode::area << 2.0 << Dimension{}
                                  << "=2*" + l + "*" + w + "*" + h;
    // Multipliers 0 and 1 both leave no factor in the formula.
    QTest::newRow("multiplier 0") << CalcMode::area << 0.0 << Dimension{}
                                  << "=" + l + "*" + w + "*" + h;
    // A missing side counts as 1 inside the sum too, so a length of 4 alone gives 2 * (4 + 1) =
    // 10.
    QTest::newRow("perimeter") << CalcMode::perimeter << 1.5 << Dimension{}
                               << "=1.5*2*(" + l + "+" + w + ")";
    QTest::newRow("circular") << CalcMode::circular << 1.0 << Dimension{} << "=PI()*" + l + "*" + l;
    QTest::newRow("count") << CalcMode::count << 4.0 << Dimension{} << "";
    // A positive manual quantity yields an empty text, meaning no formula; a manual 0 in the next
    // row leaves the formula in place.
    QTest::newRow("manual quantity") << CalcMode::volume << 2.0 << Dimension{5.0} << "";
    QTest::newRow("manual 0 ignored")
        << CalcMode::volume << 1.0 << Dimension{0.0} << "=" + l + "*" + w + "*" + h;
    QTest::newRow("manual negative ignored") << CalcMode::count << 2.0 << Dimension{-5.0} << "";
}

void TestXlsxQuantityFormula::formulaTexts() {
    QFETCH(CalcMode, mode);
    QFETCH(double, multiplier);
    QFETCH(Dimension, manual);
    QFETCH(QString, formula);
    QCOMPARE(xlsxQuantityFormula(mode, multiplier, manual, 7), formula);
}

void TestXlsxQuantityFormula::recalculatesToTheSheetsQuantity() {
    if (!LibreOfficeRecalc::available()) {
        QSKIP("LibreOffice is not installed");
    }
    XlsxWorkbook workbook;
    XlsxSheet sheet = workbook.addSheet(QStringLiteral("Q"));
    int row = 0;
    for (const Case& c : kCases) {
        // The writer counts rows from 0, the formula's cell references from 1: row 0 is addressed
        // as D1, E1 and F1.
        const int sheetRow = row + 1;
        int column = 3;
        for (const Dimension& d : {c.length, c.width, c.height}) {
            sheet.writeNumber(row, column++, d.value_or(0.0));
        }
        // A wrong cached value: only a real recalculation gives the quantity back.
        sheet.writeFormula(row, 6, xlsxQuantityFormula(c.mode, c.multiplier, {}, sheetRow), -1);
        ++row;
    }
    const auto sheets = LibreOfficeRecalc::recalculate(workbook.finish());
    QVERIFY(sheets);
    const LibreOfficeRecalc::Table table = sheets->value(QStringLiteral("Q"));
    // Checked before the loop, which uses the same index for the table and for kCases.
    QCOMPARE(table.size(), qsizetype(std::size(kCases)));
    for (qsizetype i = 0; i < table.size(); ++i) {
        const double recalculated = table[i].value(6).toDouble();
        // The CSV carries the value to 15 significant digits.
        const double expected = kCases[i].quantity;
        // The tolerance is relative above 1 and absolute below it: 2.4e-11 for 24, but 1e-12 for
        // the fractions row of about 0.0066.
        QVERIFY2(std::abs(recalculated - expected) <= 1e-12 * std::max(1.0, std::abs(expected)),
                 qPrintable(QStringLiteral("%1: %2 instead of %3")
                                .arg(kCases[i].name)
                                .arg(recalculated, 0, 'g', 17)
                                .arg(expected, 0, 'g', 17)));
    }
}

QTEST_GUILESS_MAIN(TestXlsxQuantityFormula)
#include "tst_xlsx_quantity_formula.moc"
