#include "core/utils/figure_fit.h"

#include <QtTest>

namespace {

// Every character one unit wide per unit of size, as a monospaced font.
double monospaced(const QString& text, double size) {
    return static_cast<double>(text.size()) * size;
}

} // namespace

class TestFigureFit : public QObject {
    Q_OBJECT

private slots:
    // A line may end after blanks and after a thousands separator, never after a decimal
    // separator nor inside a group.
    void cutsAfterBlanksAndThousandsSeparators_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("euro amount")
            << u"-89.999.999.999.999,50"_qs
            << QStringList{u"-89."_qs, u"999."_qs, u"999."_qs, u"999."_qs, u"999,50"_qs};
        QTest::newRow("dollar amount with its code")
            << u"1,234,567.50 USD"_qs
            << QStringList{u"1,"_qs, u"234,"_qs, u"567.50 "_qs, u"USD"_qs};
        QTest::newRow("franc amount without decimals")
            << u"15.000"_qs << QStringList{u"15."_qs, u"000"_qs};
        QTest::newRow("dimension keeps its decimals")
            << u"1000000000.00"_qs << QStringList{u"1000000000.00"_qs};
        QTest::newRow("four decimals are not a group") << u"1,2345"_qs << QStringList{u"1,2345"_qs};
        QTest::newRow("quantity and unit")
            << u"999.999,99 m²"_qs << QStringList{u"999."_qs, u"999,99 "_qs, u"m²"_qs};
    }
    void cutsAfterBlanksAndThousandsSeparators() {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(FigureFit::pieces(text), pieces);
    }

    // Shrunk on one line down to the floor; wrapped between groups at the floor; smaller than
    // the floor only when one group and its separator are wider than the line.
    void shrinksThenWrapsBetweenGroups_data() {
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("size");
        QTest::addColumn<QStringList>("lines");
        const QString amount = u"-89.999.999.999.999,50"_qs; // 22 characters
        QTest::newRow("fits") << 220.0 << 10.0 << QStringList{amount};
        QTest::newRow("shrunk") << 132.0 << 6.0 << QStringList{amount};
        QTest::newRow("wrapped at the floor")
            << 60.0 << 5.0 << QStringList{u"-89.999.999."_qs, u"999.999,50"_qs};
        QTest::newRow("one group a line")
            << 30.0 << 5.0
            << QStringList{u"-89."_qs, u"999."_qs, u"999."_qs, u"999."_qs, u"999,50"_qs};
        QTest::newRow("smaller than the floor")
            << 12.0 << 2.0
            << QStringList{u"-89."_qs, u"999."_qs, u"999."_qs, u"999."_qs, u"999,50"_qs};
    }
    void shrinksThenWrapsBetweenGroups() {
        QFETCH(double, maxWidth);
        QFETCH(double, size);
        QFETCH(QStringList, lines);
        const FigureFit::Fitted fitted =
            FigureFit::figure(u"-89.999.999.999.999,50"_qs, 10, 5, maxWidth, 1, monospaced);
        QCOMPARE(fitted.size, size);
        QCOMPARE(fitted.lines, lines);
    }

    // A heading shrinks until its longest word fits, then wraps between its words.
    void headingShrinksToItsLongestWord() {
        QCOMPARE(FigureFit::headingSize(u"Nota Personalizzata"_qs, 11, 200, 1, monospaced), 11.0);
        QCOMPARE(FigureFit::headingSize(u"Nota Personalizzata"_qs, 11, 56, 1, monospaced), 4.0);
    }
};

QTEST_GUILESS_MAIN(TestFigureFit)
#include "tst_figure_fit.moc"
