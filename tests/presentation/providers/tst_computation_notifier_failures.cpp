#include "support/sheet_workspace.h"

#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <functional>

using RowSamples::orderOf;
using namespace SheetTesting;

namespace {

using Operation = std::function<QCoro::Task<bool>(ComputationNotifier&)>;

constexpr const char* refuseOrders =
    "CREATE TRIGGER refuse_order BEFORE UPDATE OF order_number ON computation_rows "
    "BEGIN SELECT RAISE(ABORT, 'disk is full'); END";

} // namespace

Q_DECLARE_METATYPE(Operation)

/// Store calls that fail midway never leave the sheet showing, or later writing, what the store
/// does not hold.
class TestComputationNotifierFailures : public QObject {
    Q_OBJECT

private slots:
    void failedOrderStoreKeepsTheStoredNumbers_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("shown"); // the new order, each row with its stored number

        const QString order = "Failed to batch-update computation rows";
        QTest::newRow("sort") << Operation([](ComputationNotifier& s) {
            return s.sortByDescription();
        }) << order << QStringList({"r4:4", "r3:3", "r2:2", "r1:1"});
        QTest::newRow("reorder") << Operation([](ComputationNotifier& s) {
            const QList<ComputationRow> rows = s.state().rows.toList();
            return s.reorderRows({rows[3], rows[0], rows[1], rows[2]});
        }) << order << QStringList({"r4:4", "r1:1", "r2:2", "r3:3"});
        QTest::newRow("bulk delete")
            << Operation([](ComputationNotifier& s) { return s.bulkDelete({"r1"}); }) << order
            << QStringList({"r2:2", "r3:3", "r4:4"});
        // The new row and the shift of the rows after it are one transaction: neither is
        // stored, and the sheet stays as it was.
        const QStringList unchanged{"r1:1", "r2:2", "r3:3", "r4:4"};
        QTest::newRow("duplicate")
            << Operation([](ComputationNotifier& s) { return s.duplicateRow(s.state().rows[0]); })
            << "Failed to insert computation row" << unchanged;
        QTest::newRow("insert") << Operation(
                                       [](ComputationNotifier& s) { return s.insertRowAt(0, {}); })
                                << "Failed to insert computation row" << unchanged;
    }

    // The new order stays shown with the error, each row with the number the store holds, so
    // an edit after it stores no number another live row has.
    void failedOrderStoreKeepsTheStoredNumbers() {
        QFETCH(Operation, operation);
        QFETCH(QString, message);
        QFETCH(QStringList, shown);
        Workspace w;
        QList<ComputationRow> rows = numbered(4);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            rows[i].description =
                QString(QChar(char16_t(u'd' - i))); // the description sort reverses
        }
        w.seedRows(rows);
        ComputationNotifier& sheet = w.settledSheet();

        w.inspect().exec(refuseOrders);
        QVERIFY(!syncAwait(operation(sheet)));
        QVERIFY2(sheet.state().error && sheet.state().error->contains(message),
                 qPrintable(sheet.state().error.value_or("no error")));
        QStringList order = orderOf(sheet.state().rows);
        for (QString& entry : order) {
            if (!entry.startsWith(u'r')) {
                entry = "new:" + entry.section(u':', 1);
            }
        }
        QCOMPARE(order, shown);
        QVERIFY(sheet.state().canUndo);

        // The store works again; the row shown last is edited and stored whole.
        w.inspect().exec("DROP TRIGGER refuse_order");
        QVERIFY(syncAwait(sheet.updateRow(sheet.state().rows.last().copyWith({.notes = "x"}))));
        QCOMPARE(w.sharedOrderNumbers(), 0);
        expectShownAsStored(w, sheet);
        QVERIFY(syncAwait(sheet.loadRows()));
        expectShownAsStored(w, sheet);
        QCOMPARE(w.sharedOrderNumbers(), 0);
    }

    // Another connection holds the file, so the store refuses the restored rows and any read
    // as well: the sheet shows again the rows from before the step, which the store still
    // holds, and an edit after it lands on a live row.
    void failedUndoAndRedoUnderALockShowTheFormerRows() {
        Workspace w;
        w.seedRows(numbered(3));
        ComputationNotifier& sheet = w.settledSheet();
        QVERIFY(syncAwait(sheet.deleteRow("r1")));
        const auto restoreLocked = [&](bool undoing, const QStringList& held) {
            SQLite::Database lock = w.inspect();
            lock.exec("BEGIN EXCLUSIVE");
            QVERIFY(!syncAwait(undoing ? sheet.undo() : sheet.redo()));
            QVERIFY2(sheet.state().error &&
                         sheet.state().error->contains("Failed to restore computation rows"),
                     qPrintable(sheet.state().error.value_or("no error")));
            QCOMPARE(orderOf(sheet.state().rows), held);
            QCOMPARE(sheet.state().canUndo, undoing);
            QCOMPARE(sheet.state().canRedo, !undoing);
            lock.exec("ROLLBACK");
        };
        const auto editLast = [&](const QString& notes) {
            QVERIFY(
                syncAwait(sheet.updateRow(sheet.state().rows.last().copyWith({.notes = notes}))));
            expectShownAsStored(w, sheet);
        };

        restoreLocked(true, {"r2:2", "r3:3"});
        expectShownAsStored(w, sheet);
        editLast("after the undo");
        QVERIFY(w.isDeletedInStore("r1"));

        QVERIFY(syncAwait(sheet.undo()));
        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(orderOf(sheet.state().rows), QStringList({"r1:1", "r2:2", "r3:3"}));
        restoreLocked(false, {"r1:1", "r2:2", "r3:3"});
        expectShownAsStored(w, sheet);
        editLast("after the redo");

        QVERIFY(syncAwait(sheet.loadRows()));
        expectShownAsStored(w, sheet);
        QCOMPARE(w.sharedOrderNumbers(), 0);
    }
};

QTEST_GUILESS_MAIN(TestComputationNotifierFailures)
#include "tst_computation_notifier_failures.moc"
