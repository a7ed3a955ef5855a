/*
 * Pins how quantities, amounts and dimensions turn into text, and how typed text turns back into
 * numbers. Qt Test runs a table slot once for each row added by the slot of the same name ending
 * in _data, and QFETCH reads the row's columns by name. The formatting tables fix rounding,
 * grouping and the treatment of zero; the parsing tables fix which separator is the decimal one
 * and which texts are refused. The last slot joins both directions by parsing what was just
 * formatted.
 */
#include "core/utils/number_formatter.h"

#include <QtTest>

#include <limits>

using Number = std::optional<double>;
// Test columns store their values through Qt's meta type system, so the enum and the optional are
// both declared to it before addColumn uses them.
Q_DECLARE_METATYPE(CurrencyType)
Q_DECLARE_METATYPE(Number)

namespace {
// Euro and FCFA values end in this no-break space, which looks like an ordinary one in an editor;
// naming it keeps the two apart in the expected texts.
const QString nbsp(QChar(0x00A0));
}

class TestNumberFormatter : public QObject {
    Q_OBJECT

private slots:
    void quantities_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("grouping") << 1234.5 << "1.234,50";
        QTest::newRow("millions") << 1234567.891 << "1.234.567,89";
        QTest::newRow("negative rounds away") << -3.456 << "-3,46";
        // The double nearest to 1.005 is about 1.00499999999999989, so rounding its exact value
        // gives 1,00 and not 1,01.
        QTest::newRow("1.005 lies below") << 1.005 << "1,00";
        // 0.125 is held exactly in binary, so this is a true tie; rounding half to even would give
        // 0,12 instead.
        QTest::newRow("half away from zero") << 0.125 << "0,13";
        // Rounding adds a digit to the whole part here, so the separators have to be placed after
        // rounding, not before.
        QTest::newRow("carry into the whole part") << 999.999 << "1.000,00";
        QTest::newRow("three digits, no separator") << 999.0 << "999,00";
        // 1e20 is above the largest 64-bit signed integer, about 9.22e18, so the whole part cannot
        // be taken through such an integer.
        QTest::newRow("beyond 2^63") << 1e20 << "100.000.000.000.000.000.000,00";
    }
    void quantities() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberFormatter::formatQuantity(value), expected);
    }

    void quantityForDisplayIsEmptyForZero() {
        QCOMPARE(NumberFormatter::formatQuantityForDisplay(0.0), QString());
        // Negative zero compares equal to zero, so it is left empty as well and never shows as a
        // signed zero.
        QCOMPARE(NumberFormatter::formatQuantityForDisplay(-0.0), QString());
        // Emptiness depends on the value, not on its rounded text: 0.001 is not zero, so it still
        // shows two zero decimals.
        QCOMPARE(NumberFormatter::formatQuantityForDisplay(0.001), "0,00");
        QCOMPARE(NumberFormatter::formatQuantityForDisplay(12.5), "12,50");
    }

    void amounts_data() {
        QTest::addColumn<CurrencyType>("currency");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("withCode");
        QTest::addColumn<QString>("forDisplay");

        const auto eur = CurrencyType::eur;
        const auto fcfa = CurrencyType::fcfa;
        const auto usd = CurrencyType::usd;
        // clang-format off
        QTest::newRow("eur grouping") << eur << 1234.5 << "1.234,50" + nbsp << "1.234,50" + nbsp + " EUR" << "1.234,50";
        // Zero is the case where the display text parts from the value: formatValue writes it out,
        // formatPriceForDisplay leaves the field empty.
        QTest::newRow("eur zero") << eur << 0.0 << "0,00" + nbsp << "0,00" + nbsp + " EUR" << "";
        QTest::newRow("eur twelve") << eur << 12.0 << "12,00" + nbsp << "12,00" + nbsp + " EUR" << "12,00";
        QTest::newRow("eur negative") << eur << -1234.5 << "-1.234,50" + nbsp << "-1.234,50" + nbsp + " EUR" << "-1.234,50";
        // 2.675 is stored slightly below its decimal form, at about 2.67499999999999982, so two
        // decimals give 2,67.
        QTest::newRow("eur rounding") << eur << 2.675 << "2,67" + nbsp << "2,67" + nbsp + " EUR" << "2,67";
        QTest::newRow("eur large") << eur << 9876543210.987 << "9.876.543.210,99" + nbsp << "9.876.543.210,99" + nbsp + " EUR" << "9.876.543.210,99";
        // FCFA amounts carry no decimals, so the tie at 1234.5 is settled on the whole number and
        // goes up to 1.235.
        QTest::newRow("fcfa rounds up") << fcfa << 1234.5 << "1.235" + nbsp << "1.235" + nbsp + " FCFA" << "1.235";
        // Half to even would give 0 here. The display text is 1 and not empty, because the amount
        // itself is not zero.
        QTest::newRow("fcfa half") << fcfa << 0.5 << "1" + nbsp << "1" + nbsp + " FCFA" << "1";
        QTest::newRow("fcfa negative") << fcfa << -15000.4 << "-15.000" + nbsp << "-15.000" + nbsp + " FCFA" << "-15.000";
        QTest::newRow("fcfa large") << fcfa << 1234567890.0 << "1.234.567.890" + nbsp << "1.234.567.890" + nbsp + " FCFA" << "1.234.567.890";
        QTest::newRow("usd grouping") << usd << 1234.5 << "1,234.50" << "1,234.50 USD" << "1,234.50";
        QTest::newRow("usd zero") << usd << 0.0 << "0.00" << "0.00 USD" << "";
        // The double for 0.005 lies just above it, so the magnitude rounds to 0.01 and the minus
        // sign stays.
        QTest::newRow("usd negative") << usd << -0.005 << "-0.01" << "-0.01 USD" << "-0.01";
        QTest::newRow("usd millions") << usd << 1234567.891 << "1,234,567.89" << "1,234,567.89 USD" << "1,234,567.89";
        // clang-format on
    }
    void amounts() {
        QFETCH(CurrencyType, currency);
        QFETCH(double, amount);
        QFETCH(QString, value);
        QFETCH(QString, withCode);
        QFETCH(QString, forDisplay);
        QCOMPARE(NumberFormatter::formatValue(currency, amount), value);
        // formatCurrency takes the amount first, while the calls around it take the currency
        // first.
        QCOMPARE(NumberFormatter::formatCurrency(amount, currency), withCode);
        QCOMPARE(NumberFormatter::formatPriceForDisplay(currency, amount), forDisplay);
    }

    // Values without digits come back as a word or a sign, with no separators or decimals added;
    // negative infinity keeps its minus.
    void notANumberDoesNotFail() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QCOMPARE(NumberFormatter::formatQuantity(nan), "NaN");
        QCOMPARE(NumberFormatter::formatValue(CurrencyType::usd, -inf), "-∞");
        QCOMPARE(NumberFormatter::formatDimensionForDisplay(inf), "∞");
    }

    void dimensions_data() {
        QTest::addColumn<Number>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << Number() << "";
        QTest::newRow("zero") << Number(0.0) << "";
        QTest::newRow("minus zero") << Number(-0.0) << "";
        // This value is not zero, so it is shown, yet nothing is left of it at four decimals: the
        // text is 0 and not empty.
        QTest::newRow("below four decimals") << Number(0.00001) << "0";
        QTest::newRow("one decimal") << Number(2.5) << "2,5";
        QTest::newRow("whole") << Number(3.0) << "3";
        // Only zeros after the decimal comma may be dropped; stripping the end of the text blindly
        // would turn 10 into 1.
        QTest::newRow("trailing zeros of a whole") << Number(10.0) << "10";
        QTest::newRow("hundred") << Number(100.0) << "100";
        QTest::newRow("two decimals") << Number(2.05) << "2,05";
        // Dimensions keep up to four decimals and, unlike quantities, put no separator between the
        // thousands.
        QTest::newRow("rounded to four") << Number(1234.56789) << "1234,5679";
        QTest::newRow("exact value rounds up") << Number(0.12345) << "0,1235";
        QTest::newRow("no grouping") << Number(12345.6) << "12345,6";
        QTest::newRow("negative") << Number(-1.25) << "-1,25";
    }
    void dimensions() {
        QFETCH(Number, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberFormatter::formatDimensionForDisplay(value), expected);
    }

    void parseFormatted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Number>("expected");
        QTest::newRow("empty") << "" << Number();
        QTest::newRow("blanks") << "   " << Number();
        QTest::newRow("letters") << "abc" << Number();
        // With both separators present, the later one is the decimal one: the comma in this row,
        // the dot in the next.
        QTest::newRow("german") << "1.234,5" << Number(1234.5);
        QTest::newRow("us") << "1,234.5" << Number(1234.5);
        QTest::newRow("decimal comma") << "12,5" << Number(12.5);
        QTest::newRow("spaces inside") << " 1 234,50 " << Number(1234.5);
        QTest::newRow("no-break space") << "1" + nbsp + "234,50" + nbsp << Number(1234.5);
        QTest::newRow("us with cents") << "1,234.50" << Number(1234.5);
        QTest::newRow("german millions") << "1.234.567,89" << Number(1234567.89);
        QTest::newRow("us millions") << "1,234,567.89" << Number(1234567.89);
        // Without a currency to go by, a single separator is decimal even when three digits follow
        // it.
        QTest::newRow("lone dot is decimal") << "1.234" << Number(1.234);
        QTest::newRow("negative comma") << "-2,5" << Number(-2.5);
        // A repeated separator cannot be decimal, and parseFormatted does not take it for grouping
        // either; parseAmount, which knows the currency, reads the same text as 1234567.
        QTest::newRow("repeated dots") << "1.234.567" << Number();
        QTest::newRow("repeated commas") << "1,234,567" << Number();
        QTest::newRow("exponent") << "1e3" << Number(1000.0);
        QTest::newRow("leading plus") << "+4" << Number(4.0);
        // Common number parsers accept the words for NaN and infinity, so these two rows keep them
        // from passing as amounts.
        QTest::newRow("words are not numbers") << "nan" << Number();
        QTest::newRow("infinity is refused") << "inf" << Number();
        // The whole text has to be a number; a readable beginning such as 12,5 is not enough.
        QTest::newRow("trailing garbage") << "12,5m" << Number();
        QTest::newRow("separator only") << "," << Number();
    }
    void parseFormatted() {
        QFETCH(QString, text);
        QFETCH(Number, expected);
        QCOMPARE(NumberFormatter::parseFormatted(text), expected);
    }

    void parseAmount_data() {
        QTest::addColumn<CurrencyType>("currency");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Number>("expected");
        const auto eur = CurrencyType::eur;
        const auto fcfa = CurrencyType::fcfa;
        const auto usd = CurrencyType::usd;
        // In FCFA a dot followed by three digits groups thousands, so 15.000 is fifteen thousand,
        // not fifteen.
        QTest::newRow("fcfa thousands") << fcfa << "15.000" << Number(15000.0);
        QTest::newRow("fcfa millions") << fcfa << "1.234.567" << Number(1234567.0);
        // One digit after the dot cannot be a group of three, so the dot is decimal even in a
        // currency shown without decimals.
        QTest::newRow("fcfa typed decimal") << fcfa << "1.5" << Number(1.5);
        QTest::newRow("fcfa decimal comma") << fcfa << "15,5" << Number(15.5);
        QTest::newRow("eur millions, no cents") << eur << "1.234.567" << Number(1234567.0);
        // Euro amounts have decimals, so a single dot stays decimal; it takes a second dot, as in
        // the row above, to make it grouping.
        QTest::newRow("eur lone dot stays decimal") << eur << "1.234" << Number(1.234);
        QTest::newRow("eur german") << eur << "1.234,5" << Number(1234.5);
        QTest::newRow("usd millions") << usd << "1,234,567" << Number(1234567.0);
        QTest::newRow("usd us") << usd << "1,234.5" << Number(1234.5);
        QTest::newRow("usd decimal comma") << usd << "12,5" << Number(12.5);
        // Repeated dots count as grouping only when the groups have three digits; 23 and 4 do not.
        QTest::newRow("bad grouping") << eur << "1.23.4" << Number();
        QTest::newRow("empty") << usd << "" << Number();
        QTest::newRow("letters") << fcfa << "abc" << Number();
    }
    void parseAmount() {
        QFETCH(CurrencyType, currency);
        QFETCH(QString, text);
        QFETCH(Number, expected);
        QCOMPARE(NumberFormatter::parseAmount(text, currency), expected);
    }

    // A number too large for a double would read as infinity, which no field or total can
    // hold: every parser treats it as unreadable, whatever the separators and the currency.
    void tooLargeIsUnreadable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Number>("expected");
        QTest::newRow("huge exponent") << "1e999" << Number();
        QTest::newRow("huge negative") << "-1e999" << Number();
        QTest::newRow("decimal comma") << "1,5e999" << Number();
        QTest::newRow("grouped and decimal") << "1.234,5e400" << Number();
        QTest::newRow("just past the largest") << "1.8e308" << Number();
        QTest::newRow("the largest still reads")
            << "1.7976931348623157e308" << Number(std::numeric_limits<double>::max());
        // Underflow is not treated like overflow: the value nearest to 1e-999 is zero, which a
        // field can hold.
        QTest::newRow("too small reads as zero") << "1e-999" << Number(0.0);
        QTest::newRow("word for infinity") << "Infinity" << Number();
        QTest::newRow("signed word") << "-inf" << Number();
        QTest::newRow("not a number") << "NaN" << Number();
    }
    void tooLargeIsUnreadable() {
        QFETCH(QString, text);
        QFETCH(Number, expected);
        QCOMPARE(NumberFormatter::parseFormatted(text), expected);
        for (CurrencyType currency : allCurrencyTypeValues) {
            QCOMPARE(NumberFormatter::parseAmount(text, currency), expected);
        }
    }

    // Whatever an editor shows must read back to the amount it stands for, in every currency.
    void shownAmountsReadBack() {
        // Zero is left out because its display text is empty and would read back as no number. 999
        // and 1000 lie on either side of the first separator, and 1234.5 loses its half in FCFA.
        const QList<double> amounts{0.5,    1.0,     12.0,      999.0,      1000.0,   15000.0,
                                    1234.5, 99999.0, 1234567.0, 1234567.25, -15000.0, 7.25};
        for (CurrencyType currency : allCurrencyTypeValues) {
            const int decimals = NumberFormatter::decimalsOf(currency);
            for (double amount : amounts) {
                // The expected number is the amount as rounded for the currency, not the original:
                // 1234.5 becomes 1235 with no decimals and stays 1234.5 with two.
                const double shown =
                    std::round(amount * std::pow(10, decimals)) / std::pow(10, decimals);
                const QString text = NumberFormatter::formatPriceForDisplay(currency, amount);
                const QString value = NumberFormatter::formatValue(currency, amount);
                QCOMPARE(NumberFormatter::parseAmount(text, currency), Number(shown));
                // For euro and FCFA this text ends in a no-break space, which the parser has to
                // drop.
                QCOMPARE(NumberFormatter::parseAmount(value, currency), Number(shown));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestNumberFormatter)
#include "tst_number_formatter.moc"
