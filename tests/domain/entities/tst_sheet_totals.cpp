#include "domain/entities/sheet_totals.h"

#include <QtTest>

#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// A row of the given quantity (a manual one) and price, with a labour share.
ComputationRow row(const QString& id, double quantity, double price, double labour = 0) {
    ComputationRow r;
    r.id = id;
    r.manualQuantity = quantity;
    r.unitPrice = price;
    r.laborPercent = labour;
    return r;
}

using Rows = QList<ComputationRow>;

bool admits(const Rows& sheet, const Rows& entering, const QString& leavingId = {}) {
    return SheetTotals::admits(
        sheet.size(), [&sheet](qsizetype i) -> const ComputationRow& { return sheet[i]; }, entering,
        leavingId);
}

} // namespace

Q_DECLARE_METATYPE(Rows)

class TestSheetTotals : public QObject {
    Q_OBJECT

private slots:
    void admitsRowsOnlyWhileEveryTotalStaysFinite_data() {
        QTest::addColumn<Rows>("sheet");
        QTest::addColumn<Rows>("entering");
        QTest::addColumn<QString>("leavingId");
        QTest::addColumn<bool>("admitted");

        const Rows big{row("a", 1e308, 1)};
        QTest::newRow("ordinary row") << big << Rows{row("b", 2, 3)} << "" << true;
        QTest::newRow("largest amount on an empty sheet") << Rows{} << big << "" << true;
        // Each finite, together past the largest double.
        QTest::newRow("second amount of 1e308") << big << Rows{row("b", 1e308, 1)} << "" << false;
        QTest::newRow("two of them at once")
            << Rows{} << Rows{row("b", 1e308, 1), row("c", 1e308, 1)} << "" << false;
        // Opposite signs cancel in the grand total, not in a section holding only one of them.
        QTest::newRow("opposite signs") << big << Rows{row("b", 1e308, -1)} << "" << false;
        QTest::newRow("amount of the row itself")
            << Rows{} << Rows{row("b", 1e200, 1e200)} << "" << false;
        QTest::newRow("a price that is not finite")
            << Rows{} << Rows{row("b", 1, inf)} << "" << false;
        // The share is taken as quantity x price x percentage / 100: the product passes first.
        QTest::newRow("labour share") << Rows{} << Rows{row("b", 1e307, 1, 30)} << "" << false;
        QTest::newRow("a dimension that is not finite, under a manual quantity")
            << Rows{} << Rows{[] {
                   ComputationRow r = row("b", 1, 1);
                   r.length = inf;
                   return r;
               }()}
            << "" << false;
        // An edit takes the place of the row it changes.
        QTest::newRow("edit of the big row") << big << Rows{row("a", 1e308, 1)} << "a" << true;
        QTest::newRow("edit of another row")
            << Rows{row("a", 1e308, 1), row("b", 1, 1)} << Rows{row("b", 1e308, 1)} << "b" << false;
        // An older file's sheet whose totals are already infinite still takes finite rows.
        QTest::newRow("finite row on an infinite sheet")
            << Rows{row("a", 1e308, 1), row("b", 1e308, 1)} << Rows{row("c", 2, 3)} << "" << true;
        QTest::newRow("row that is not finite on an infinite sheet")
            << Rows{row("a", 1e308, 1), row("b", 1e308, 1)} << Rows{row("c", 1e300, 1e300)} << ""
            << false;
    }

    void admitsRowsOnlyWhileEveryTotalStaysFinite() {
        QFETCH(Rows, sheet);
        QFETCH(Rows, entering);
        QFETCH(QString, leavingId);
        QFETCH(bool, admitted);
        QCOMPARE(admits(sheet, entering, leavingId), admitted);
    }
};

QTEST_GUILESS_MAIN(TestSheetTotals)
#include "tst_sheet_totals.moc"
