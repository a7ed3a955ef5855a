/*
 * Checks how computation rows are put in order and how that order is stored. The sorts are plain
 * functions: rows go in, and a sorted list numbered from 1 comes back. Their cases are tables read
 * by one test, which picks the sort by its name. Storing is tried against a real database in a
 * temporary folder, since the numbers that count there are those read back from it.
 */
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/entities/row_order.h"
#include "presentation/providers/computation/row_order_service.h"
#include "support/computation_row_samples.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

using RowSamples::bareRow;
using RowSamples::orderOf;

namespace {

// Section and zone are empty unless given, and an empty name is what the sorts treat as having
// none.
ComputationRow row(const QString& id, int order, const QString& section = {},
                   const QString& zone = {}) {
    ComputationRow r = bareRow(id, QStringLiteral("p"), order);
    r.sectionName = section;
    r.zoneName = zone;
    return r;
}

// With a quantity of 1 the unit price is the total as well: 1 x 250 = 250.
ComputationRow priced(const QString& id, int order, double total) {
    ComputationRow r = bareRow(id, QStringLiteral("p"), order);
    r.manualQuantity = 1.0;
    r.unitPrice = total;
    return r;
}

// The name must be one of those in the table; another would yield a null function pointer, and
// calling it would crash.
QList<ComputationRow> sortBy(const QString& key, QList<ComputationRow> rows) {
    using Sort = QList<ComputationRow> (*)(QList<ComputationRow>);
    static const QHash<QString, Sort> sorts{
        {"section", &RowOrderService::sortBySection},
        {"zone", &RowOrderService::sortByZone},
        {"total", &RowOrderService::sortByTotal},
        {"description", &RowOrderService::sortByDescription},
        {"category", &RowOrderService::sortByCategory},
    };
    return sorts.value(key)(std::move(rows));
}

} // namespace

class TestRowOrderService : public QObject {
    Q_OBJECT

private slots:
    // Each case: the rows as given, the sort, and "id:new order number" in the sorted order.
    void sortsGiveTheDefinedOrder_data() {
        QTest::addColumn<QList<ComputationRow>>("rows");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("expected");

        // Equal lower-cased names keep order-number order; no section goes last.
        QTest::newRow("section: case folds, ties by order, empty last")
            << QList{row("b", 1, "b"), row("none", 2), row("A", 3, "A"), row("a", 4, "a")}
            << "section" << QStringList{"A:1", "a:2", "b:3", "none:4"};
        // Within "x" the row numbered 2 passes the one numbered 9, though it is listed later;
        // likewise 5 passes 8 among the rows without a section.
        QTest::newRow("section: order number decides, not list position")
            << QList{row("late", 9, "x"), row("early", 2, "x"), row("n2", 8), row("n1", 5)}
            << "section" << QStringList{"early:1", "late:2", "n1:3", "n2:4"};
        // Lower-cased É is U+00E9, above z: not the order a dictionary would give.
        QTest::newRow("zone: accented letter after z")
            << QList{row("e", 1, {}, QStringLiteral("\u00C9tage")), row("z", 2, {}, "Zinc")}
            << "zone" << QStringList{"z:1", "e:2"};
        // "Z1" and "z1" fold into one zone. In it "bare" leads for want of a section, then "Walls"
        // and "walls" tie and go by their numbers 2 and 4. "nozone" comes last despite its number
        // 1 and its section.
        QTest::newRow("zone: no section first within a zone, no zone last")
            << QList{row("nozone", 1, "s"), row("sec", 2, "Walls", "Z1"), row("bare", 3, {}, "z1"),
                     row("b2", 4, "walls", "Z1")}
            << "zone" << QStringList{"bare:1", "sec:2", "b2:3", "nozone:4"};
        QTest::newRow("total: largest first")
            << QList{priced("ten", 1, 10), priced("big", 2, 250), priced("zero", 3, 0)} << "total"
            << QStringList{"big:1", "ten:2", "zero:3"};
        // The note carries number 1 and still ends last, so the category outweighs the number.
        QTest::newRow("category: demolition before custom note")
            << QList{bareRow("note", "p", 1, CategoryType::customNote),
                     bareRow("new", "p", 3, CategoryType::newConstruction),
                     bareRow("demo", "p", 2, CategoryType::demolition)}
            << "category" << QStringList{"demo:1", "new:2", "note:3"};
        // Even with nothing to sort, the number follows the position: 5 becomes 1.
        QTest::newRow("single row is renumbered")
            << QList{row("only", 5)} << "section" << QStringList{"only:1"};
        QTest::newRow("empty sheet") << QList<ComputationRow>{} << "zone" << QStringList{};
    }
    void sortsGiveTheDefinedOrder() {
        QFETCH(QList<ComputationRow>, rows);
        QFETCH(QString, sort);
        QFETCH(QStringList, expected);
        // Kept to show that the sort works on its own copy: the caller's rows must have the same
        // order and numbers afterwards.
        const QList<ComputationRow> before = rows;
        const QList<ComputationRow> sorted = sortBy(sort, rows);
        QCOMPARE(orderOf(sorted), expected);
        QCOMPARE(orderOf(rows), orderOf(before));
    }

    void descriptionSortFoldsCaseAndPutsAccentsAfterZ() {
        QList<ComputationRow> rows{bareRow("1", "p", 1), bareRow("2", "p", 2),
                                   bareRow("3", "p", 3)};
        // Without case folding "Zoccolo" would come before "beton", as capital letters have lower
        // codes than small ones.
        rows[0].description = QStringLiteral("\u00E9chafaudage");
        rows[1].description = QStringLiteral("Zoccolo");
        rows[2].description = QStringLiteral("beton");
        QCOMPARE(orderOf(RowOrderService::sortByDescription(rows)),
                 (QStringList{"3:1", "2:2", "1:3"}));
    }

    void renumberChangesOnlyTheOrderNumber() {
        const QList<ComputationRow> rows{RowSamples::fullRow("a"), RowSamples::fullRow("b")};
        const QList<ComputationRow> numbered = RowOrder::renumbered(rows);
        QCOMPARE(orderOf(numbered), (QStringList{"a:1", "b:2"}));
        // The expected row is the input with just its number changed, so a difference in another
        // compared field shows up in the list below.
        ComputationRow expected = rows[1];
        expected.orderNumber = 2;
        QCOMPARE(RowSamples::differences(numbered[1], expected), QStringList{});
    }

    // The store numbers rows by list position whatever numbers they carry, and reads the
    // source afresh on every store.
    void persistStoresTheListOrder() {
        // Locals go in reverse order, so the service and the repository are gone before the
        // database helper, and the helper before its folder.
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        auto repository = std::make_shared<ComputationRowRepositoryImpl>(db);
        for (int order : {1, 2, 3}) {
            syncAwait(repository->insert(bareRow(QString("r%1").arg(order), "p", order)));
        }
        int reads = 0;
        // The counter shows how often the service asks its source for the use case.
        RowOrderService service([&] {
            ++reads;
            return std::make_shared<ReorderComputationRows>(repository);
        });
        QList<ComputationRow> rows = syncAwait(repository->getAllByProject("p"));
        // The rows now carry 3, 1, 2 in that order, and the store has to turn this into 1, 2, 3.
        rows = {rows[2], rows[0], rows[1]};
        syncAwait(service.persist(rows));
        QCOMPARE(orderOf(syncAwait(repository->getAllByProject("p"))),
                 (QStringList{"r3:1", "r1:2", "r2:3"}));
        // The same list is stored again, its old numbers still in it; the source must be asked a
        // second time, which makes two reads.
        syncAwait(service.persist(rows));
        QCOMPARE(reads, 2);
    }
};

// An application object without a graphical part is enough here, so the test runs without a
// display.
QTEST_GUILESS_MAIN(TestRowOrderService)
#include "tst_row_order_service.moc"
