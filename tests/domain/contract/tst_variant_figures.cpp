#include "domain/contract/quadro_comparativo.h"
#include "domain/contract/variant_baseline.h"

#include <QtTest>

#include <limits>

using Items = QList<VariantBaseline::Item>;
Q_DECLARE_METATYPE(VariantBaseline::Item)

namespace {

// "description|quantity|price" (the quantity as the multiplier of a row without dimensions),
// with "|manual" for a typed quantity.
QList<ComputationRow> billOf(const QStringList& specs) {
    QList<ComputationRow> rows;
    for (const QString& spec : specs) {
        const QStringList parts = spec.split(u'|');
        ComputationRow row;
        row.description = parts.value(0);
        row.multiplier = parts.value(1).toDouble();
        row.unitPrice = parts.value(2).toDouble();
        if (parts.size() > 3) {
            row.manualQuantity = parts.value(3).toDouble();
        }
        rows.append(row);
    }
    return rows;
}

// "baseline|approved|price" per record.
QList<VariantRecord> recordsOf(const QStringList& specs) {
    QList<VariantRecord> records;
    for (const QString& spec : specs) {
        const QStringList parts = spec.split(u'|');
        VariantRecord record;
        record.baselineQuantity = parts.value(0).toDouble();
        record.approvedQuantity = parts.value(1).toDouble();
        record.unitPrice = parts.value(2).toDouble();
        records.append(record);
    }
    return records;
}

} // namespace

class TestVariantFigures : public QObject {
    Q_OBJECT

private slots:
    void baselineGroupsByExactDescription_data() {
        QTest::addColumn<QStringList>("bill");
        QTest::addColumn<Items>("items");
        QTest::newRow("empty bill") << QStringList{} << Items{};
        QTest::newRow("same description: first price, summed quantity")
            << QStringList{"Wall|3|10", "Wall|4|12"}
            << Items{{.description = "Wall", .unitPrice = 10, .quantity = 7}};
        QTest::newRow("case and a trailing blank count")
            << QStringList{"Wall|1|10", "wall|2|10", "Wall |3|10"}
            << Items{{.description = "Wall", .unitPrice = 10, .quantity = 1},
                     {.description = "wall", .unitPrice = 10, .quantity = 2},
                     {.description = "Wall ", .unitPrice = 10, .quantity = 3}};
        QTest::newRow("order of first occurrence")
            << QStringList{"Roof|1|5", "Door|2|8", "Roof|1|6"}
            << Items{{.description = "Roof", .unitPrice = 5, .quantity = 2},
                     {.description = "Door", .unitPrice = 8, .quantity = 2}};
        QTest::newRow("manual quantity above 0 wins, 0 or below counts the calculated one")
            << QStringList{"Pipe|2|1|5", "Pipe|3|1|0", "Pipe|4|1|-1"}
            << Items{{.description = "Pipe", .unitPrice = 1, .quantity = 12}};
    }
    void baselineGroupsByExactDescription() {
        QFETCH(QStringList, bill);
        QFETCH(Items, items);
        QCOMPARE(VariantBaseline::items(billOf(bill)), items);
    }

    void comparisonSumsEachWay_data() {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QList<double>>("figures"); // baseline, approved, decreases, increases, net
        QTest::addColumn<bool>("within");
        QTest::newRow("no records") << QStringList{} << QList<double>{0, 0, 0, 0, 0} << true;
        QTest::newRow("lowered") << QStringList{"10|8|5"} << QList<double>{50, 40, 10, 0, -10}
                                 << false;
        QTest::newRow("raised") << QStringList{"10|12|5"} << QList<double>{50, 60, 0, 10, 10}
                                << false;
        QTest::newRow("unchanged")
            << QStringList{"10|10|5"} << QList<double>{50, 50, 0, 0, 0} << true;
        QTest::newRow("negative price, lowered")
            << QStringList{"10|8|-5"} << QList<double>{-50, -40, 10, 0, 10} << true;
        QTest::newRow("negative price, raised")
            << QStringList{"10|12|-5"} << QList<double>{-50, -60, 0, -10, -10} << true;
        QTest::newRow("10 % exactly is within")
            << QStringList{"100|110|10"} << QList<double>{1000, 1100, 0, 100, 100} << true;
        QTest::newRow("just past 10 % down is outside")
            << QStringList{"100|90|10", "0|-0.001|10"}
            << QList<double>{1000, 899.99, 100.01, 0, -100.01} << false;
        QTest::newRow("only new prices: baseline 0 is within")
            << QStringList{"0|4|250"} << QList<double>{0, 1000, 0, 1000, 1000} << true;
    }
    void comparisonSumsEachWay() {
        QFETCH(QStringList, records);
        QFETCH(QList<double>, figures);
        QFETCH(bool, within);
        const QuadroComparativo quadro = QuadroComparativo::of(recordsOf(records));
        const QList<double> got{quadro.baselineTotal, quadro.approvedTotal, quadro.decreases,
                                quadro.increases, quadro.netDelta};
        for (int i = 0; i < figures.size(); ++i) {
            QVERIFY2(qAbs(got[i] - figures[i]) < 1e-9,
                     qPrintable(QStringLiteral("figure %1: %2").arg(i).arg(got[i])));
        }
        QCOMPARE(quadro.isWithinLimits(), within);
    }

    void aPercentageThatIsNotANumberIsOutside() {
        QuadroComparativo quadro;
        quadro.baselineTotal = std::numeric_limits<double>::infinity();
        quadro.netDelta = std::numeric_limits<double>::infinity();
        QVERIFY(std::isnan(quadro.netPercent()));
        QVERIFY(!quadro.isWithinLimits());
    }
};

QTEST_GUILESS_MAIN(TestVariantFigures)
#include "tst_variant_figures.moc"
