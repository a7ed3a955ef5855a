/*
 * Runs variants over a real workspace database and checks how a bill becomes baseline lines, how
 * approvals and new prices change them, and what remains when a step fails. Rows are seeded and
 * the sheet is settled first, because the snapshot is taken from the bill shown there. The results
 * are then compared across up to three views that have to agree: the notifier's records, what a
 * separate repository reads from the same database, and the totals of the comparison. Failures are
 * provoked in the file itself, by renaming a table, adding a trigger or writing figures directly
 * with SQL.
 */
#include "core/errors/app_exceptions.h"
#include "data/repositories/variant_repository_impl.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "support/sheet_workspace.h"

#include <QtTest>

using namespace SheetTesting;

namespace {

// A bill row (or, with `measurement`, a booked one) of `quantity` units at `price`.
ComputationRow billRow(const QString& id, const QString& description, double quantity, double price,
                       bool measurement = false) {
    // The order is 1 for each row, so the tests can't lean on it to tell lines apart; they rely on
    // descriptions instead.
    ComputationRow r = RowSamples::bareRow(id, projectA, 1);
    r.description = description;
    r.manualQuantity = quantity;
    r.unitPrice = price;
    r.isAccounting = measurement;
    return r;
}

// A record put straight into the store, without a snapshot. One unit at 10 gives a baseline total
// of 10, the figure the failed load test expects, and baseline and approved quantity are equal, so
// it adds no increase or decrease.
VariantRecord stored(const QString& id, const QString& projectId, const QString& description) {
    VariantRecord record;
    record.id = id;
    record.projectId = projectId;
    record.description = description;
    record.baselineQuantity = 1;
    record.approvedQuantity = 1;
    record.unitPrice = 10;
    return record;
}

// Keeps the order of the records, so a comparison with a list checks their sequence as well as
// their presence.
QStringList descriptions(const QList<VariantRecord>& records) {
    QStringList out;
    for (const VariantRecord& record : records) {
        out.append(record.description);
    }
    return out;
}

} // namespace

// Variants over a real sheet and file.
class TestVariantNotifier : public QObject {
    Q_OBJECT
private slots:
    void snapshotFreezesTheBillThenApprovalsAndNewPricesFollow() {
        Workspace w;
        // The two Wall bill rows merge into one line of 3 + 4 = 7 units at 10, the price of w1 and
        // not the 12 of w2. The booked row m1 stays out; with it the quantity would be 57. The
        // baseline is then 7 × 10 + 2 × 8 = 86.
        w.seedRows({billRow("w1", "Wall", 3, 10), billRow("d1", "Door", 2, 8),
                    billRow("w2", "Wall", 4, 12), billRow("m1", "Wall", 50, 10, true)});
        w.settledSheet();
        VariantNotifier& variants = w.container.variantNotifierProvider();

        syncAwait(variants.snapshotBaseline(projectA));
        QCOMPARE(descriptions(variants.state().records), (QStringList{"Door", "Wall"}));
        const VariantRecord wall = variants.state().records[1];
        QCOMPARE(wall.baselineQuantity, 7.0);
        QCOMPARE(wall.approvedQuantity, 7.0);
        QCOMPARE(wall.unitPrice, 10.0);
        QVERIFY(!wall.isNewPrice && !wall.approvedAt);
        QCOMPARE(w.container.quadroComparativoProvider().baselineTotal, 86.0);

        // An id that matches no record changes nothing and raises no error; the 99 shows up
        // nowhere in the figures below.
        syncAwait(variants.approveVariant("unknown", 99));
        syncAwait(variants.approveVariant(wall.id, 8));
        // The padding around the texts is there to be trimmed: the checks below expect all three
        // without it. The new line stands after the baseline lines, although Pump would sort
        // before Wall, and counts as approved from the start.
        syncAwait(variants.addNewPrice("  Pump ", " harder ground ", " DEI 2025 ", 2, 50));
        const QList<VariantRecord> records = variants.state().records;
        QCOMPARE(descriptions(records), (QStringList{"Door", "Wall", "Pump"}));
        QCOMPARE(records[1].approvedQuantity, 8.0);
        QVERIFY(records[1].approvedAt.has_value());
        QCOMPARE(records[2].justificationNote, u"harder ground"_qs);
        QCOMPARE(records[2].priceReference, u"DEI 2025"_qs);
        QCOMPARE(records[2].baselineQuantity, 0.0);
        QVERIFY(records[2].isNewPrice && records[2].approvedAt.has_value());
        const QuadroComparativo quadro = w.container.quadroComparativoProvider();
        // Wall grows by one unit at 10 and Pump adds 2 × 50 on a baseline of zero, so the
        // increases are 10 + 100 = 110. Nothing was reduced, hence the same net figure.
        QCOMPARE(quadro.increases, 110.0);
        QCOMPARE(quadro.netDelta, 110.0);
        VariantRepositoryImpl store(w.db);
        QCOMPARE(syncAwait(store.getAllByProject(projectA)).size(), 3);

        // A second snapshot leaves only the new baseline.
        syncAwait(variants.snapshotBaseline(projectA));
        QCOMPARE(descriptions(variants.state().records), (QStringList{"Door", "Wall"}));
        // The approval of 8 is gone too, not just the Pump line: the approved quantity starts
        // again from the frozen 7.
        QCOMPARE(variants.state().records[1].approvedQuantity, 7.0);
        QCOMPARE(syncAwait(store.getAllByProject(projectA)), variants.state().records);
    }

    // The reset waits for the load before it: it removes the project just loaded, never the
    // one shown before.
    void resetRightAfterSwitchingProjectsLeavesTheFormerOneAlone() {
        Workspace w;
        VariantRepositoryImpl store(w.db);
        syncAwait(store.insert(stored("a1", projectA, "A line")));
        syncAwait(store.insert(stored("b1", projectB, "B line")));
        VariantNotifier& variants = w.container.variantNotifierProvider();
        syncAwait(variants.loadVariants(projectA));

        // The load is started but not awaited, so the reset is called while the switch from A to B
        // may still be under way. Awaiting it here would remove the very overlap this test is
        // about.
        auto loading = variants.loadVariants(projectB);
        syncAwait(variants.resetBaseline());
        syncAwait(std::move(loading));

        QVERIFY(variants.state().records.isEmpty());
        // Read from the store and not from the notifier, whose empty list would look the same
        // whichever project had been deleted.
        QCOMPARE(descriptions(syncAwait(store.getAllByProject(projectA))), QStringList{"A line"});
        QVERIFY(syncAwait(store.getAllByProject(projectB)).isEmpty());
    }

    // A failed read keeps the project's own records, but never shows one project's variants
    // as another's.
    void aFailedLoadKeepsOnlyTheSameProjectsRecords() {
        Workspace w;
        VariantRepositoryImpl store(w.db);
        syncAwait(store.insert(stored("a1", projectA, "A line")));
        VariantNotifier& variants = w.container.variantNotifierProvider();
        syncAwait(variants.loadVariants(projectA));
        {
            // With the table renamed, each later read of the variants fails. The inner block
            // closes this connection before the notifier goes back to the file.
            SQLite::Database c = w.inspect();
            c.exec("ALTER TABLE variant_records RENAME TO gone");
        }
        syncAwait(variants.loadVariants(projectA));
        QCOMPARE(descriptions(variants.state().records), QStringList{"A line"});
        QCOMPARE(w.container.quadroComparativoProvider().baselineTotal, 10.0);

        // The switch takes effect even though the read fails: the project id becomes B, the
        // records of A are dropped and the loading flag is cleared. Keeping A's list here would
        // bill its baseline total of 10 to B.
        syncAwait(variants.loadVariants(projectB));
        QVERIFY(variants.state().records.isEmpty());
        QVERIFY(!variants.state().isLoading);
        QCOMPARE(variants.projectId(), projectB);
        QCOMPARE(w.container.quadroComparativoProvider().baselineTotal, 0.0);
    }

    // A snapshot replaces the old baseline as a whole or not at all.
    void failedSnapshotKeepsTheFormerBaseline() {
        Workspace w;
        w.seedRows({billRow("w1", "Wall", 3, 10), billRow("d1", "Door", 2, 8)});
        w.settledSheet();
        VariantRepositoryImpl store(w.db);
        syncAwait(store.insert(stored("old", projectA, "Former")));
        VariantNotifier& variants = w.container.variantNotifierProvider();
        syncAwait(variants.loadVariants(projectA));
        {
            // Only Wall is refused, so the insert of Door can succeed before the failure. The
            // store must still end with Former alone, with neither a deleted baseline nor half of
            // a new one.
            SQLite::Database c = w.inspect();
            c.exec("CREATE TRIGGER refuse BEFORE INSERT ON variant_records "
                   "WHEN NEW.description = 'Wall' BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }

        // The failure reaches the caller as an exception; the records in memory are left as they
        // were.
        QVERIFY_THROWS_EXCEPTION(std::exception, syncAwait(variants.snapshotBaseline(projectA)));
        QCOMPARE(descriptions(variants.state().records), QStringList{"Former"});
        QCOMPARE(descriptions(syncAwait(store.getAllByProject(projectA))), QStringList{"Former"});
    }

    // Rows the sheet admitted one by one, of one description: the line sums their quantities
    // past a single row's bound, and is frozen all the same.
    void whatTheSheetAdmittedCanBeFrozen() {
        Workspace w;
        w.seedRows({billRow("r1", "Fill", 6e8, 1), billRow("r2", "Fill", 6e8, 1)});
        w.settledSheet();
        VariantNotifier& variants = w.container.variantNotifierProvider();
        syncAwait(variants.snapshotBaseline(projectA));
        QCOMPARE(variants.state().records.size(), 1);
        QCOMPARE(variants.state().records[0].baselineQuantity, 1.2e9);
        QCOMPARE(syncAwait(VariantRepositoryImpl(w.db).getAllByProject(projectA)),
                 variants.state().records);
        QCOMPARE(w.container.quadroComparativoProvider().baselineTotal, 1.2e9);
        // The line is approved at its own quantity, and at more.
        syncAwait(variants.approveVariant(variants.state().records[0].id, 1.3e9));
        QCOMPARE(w.container.quadroComparativoProvider().approvedTotal, 1.3e9);
    }

    // Each case overflows a double, whose largest value is about 1.8e308: 1e308 × 100 and 1e308 ×
    // 1e308 as amounts, 1e308 + 1e308 as a quantity.
    void figuresTooLargeAreRefused_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("approval of 1e308 on a line at 100") << u"approve"_qs;
        QTest::newRow("new price of 1e308 x 1e308") << u"new price"_qs;
        QTest::newRow("snapshot of two rows of 1e308 x 1e-300") << u"snapshot"_qs;
    }
    // Each way in refuses what the sheet's bounds refuse, before the store is asked: the
    // records, the store and the comparison stay as they were, every figure finite.
    void figuresTooLargeAreRefused() {
        QFETCH(QString, action);
        Workspace w;
        QList<ComputationRow> bill{billRow("l1", "Line", 1, 100)};
        // Seeded at 1 × 1 and raised by SQL afterwards, so that the large figures don't have to
        // pass through the seeding.
        if (action == u"snapshot") {
            bill << billRow("s1", "same", 1, 1) << billRow("s2", "same", 1, 1);
        }
        VariantRepositoryImpl store(w.db);
        VariantNotifier& variants = w.container.variantNotifierProvider();
        w.seedRows(bill);
        if (action == u"snapshot") {
            syncAwait(store.insert(stored("old", projectA, "Former")));
            syncAwait(variants.loadVariants(projectA));
            // Rows of 1e308 × 1e-300, an amount of 1e8 each, as an older file holds them:
            // their quantities sum to infinity.
            SQLite::Database c = w.inspect();
            c.exec("UPDATE computation_rows SET manual_quantity = 1e308, quantity = 1e308, "
                   "unit_price = 1e-300, total = 1e8 WHERE description = 'same'");
        }
        // Settled only after the SQL update, so that the sheet holds the raised quantities when
        // the snapshot reads it.
        w.settledSheet();
        // The other two cases need a valid baseline line to start from, while the snapshot case
        // already has its stored Former record. Either way exactly one record exists before the
        // refused change.
        if (action != u"snapshot") {
            syncAwait(variants.snapshotBaseline(projectA));
        }
        const QList<VariantRecord> before = variants.state().records;
        QCOMPARE(before.size(), 1);

        try {
            if (action == u"approve") {
                syncAwait(variants.approveVariant(before[0].id, 1e308));
            } else if (action == u"new price") {
                syncAwait(variants.addNewPrice("Huge", {}, {}, 1e308, 1e308));
            } else {
                syncAwait(variants.snapshotBaseline(projectA));
            }
            // Reached only if the call returned normally. The handler takes an AppException alone,
            // so a failure of another type isn't mistaken for the refusal.
            QFAIL("the change should have been refused");
        } catch (const AppException& refusal) {
            QCOMPARE(refusal.message(), u"The value is too large"_qs);
        }
        QCOMPARE(variants.state().records, before);
        QCOMPARE(syncAwait(store.getAllByProject(projectA)), before);
        const QuadroComparativo quadro = w.container.quadroComparativoProvider();
        // Checks each total by itself, since an infinite amount could leave one of them infinite
        // and turn a difference of two into NaN.
        for (const double figure : {quadro.baselineTotal, quadro.approvedTotal, quadro.decreases,
                                    quadro.increases, quadro.netDelta}) {
            QVERIFY(std::isfinite(figure));
        }
    }
};

QTEST_GUILESS_MAIN(TestVariantNotifier)
#include "tst_variant_notifier.moc"
