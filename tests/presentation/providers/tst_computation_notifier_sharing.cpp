#include "support/sheet_workspace.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using RowSamples::orderOf;
using namespace SheetTesting;

namespace {

using Operation = std::function<QCoro::Task<bool>(ComputationNotifier&)>;

// Four rows every sort leaves in their order: sections, zones and descriptions ascend, and the
// totals are equal.
QList<ComputationRow> orderedRows() {
    QList<ComputationRow> rows = numbered(4);
    const QStringList sections{"a", "b", "c", "d"};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].sectionName = sections[i];
        rows[i].zoneName = QStringLiteral("Ground floor");
        rows[i].notes = QStringLiteral("Checked on site");
    }
    return rows;
}

// "id:number" in display order, an added row (a new identifier) as "new".
QStringList shownOrder(const SharedRowList& rows) {
    QStringList order = orderOf(rows);
    for (QString& entry : order) {
        if (!entry.startsWith(u'r')) {
            entry = "new:" + entry.section(u':', 1);
        }
    }
    return order;
}

// The order numbers of the project's live rows, ascending.
QList<int> storedNumbers(Workspace& w) {
    QList<int> numbers;
    for (const ComputationRow& row : w.storedRows(projectA)) {
        numbers.append(row.orderNumber);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<int> oneTo(qsizetype n) {
    QList<int> numbers;
    for (int i = 1; i <= n; ++i) {
        numbers.append(i);
    }
    return numbers;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

/// Each step keeps the rows it leaves alone shared between the sheet and the undo history, so
/// a hundred steps on a long sheet never keep a hundred copies of it: a row that only takes
/// another number is still the very same value, its number kept beside it.
class TestComputationNotifierSharing : public QObject {
    Q_OBJECT

private slots:
    void unchangedRowsKeepTheirAddress_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QStringList>("order"); // what the sheet shows after the step

        const auto sheetRow = [](ComputationNotifier& sheet, int i) {
            return sheet.state().rows[i];
        };
        const QStringList kept{"r1:1", "r2:2", "r3:3", "r4:4"};
        QTest::newRow("insert first")
            << Operation([](ComputationNotifier& s) { return s.insertRowAt(0, {}); })
            << QStringList({"new:1", "r1:2", "r2:3", "r3:4", "r4:5"});
        QTest::newRow("insert between")
            << Operation([](ComputationNotifier& s) { return s.insertRowAt(2, {}); })
            << QStringList({"r1:1", "r2:2", "new:3", "r3:4", "r4:5"});
        QTest::newRow("insert last")
            << Operation([](ComputationNotifier& s) { return s.insertRowAt(99, {}); })
            << QStringList({"r1:1", "r2:2", "r3:3", "r4:4", "new:5"});
        QTest::newRow("duplicate first") << Operation([sheetRow](ComputationNotifier& s) {
            return s.duplicateRow(sheetRow(s, 0));
        }) << QStringList({"r1:1", "new:2", "r2:3", "r3:4", "r4:5"});
        QTest::newRow("duplicate last") << Operation([sheetRow](ComputationNotifier& s) {
            return s.duplicateRow(sheetRow(s, 3));
        }) << QStringList({"r1:1", "r2:2", "r3:3", "r4:4", "new:5"});
        QTest::newRow("reorder reversed") << Operation([](ComputationNotifier& s) {
            QList<ComputationRow> rows = s.state().rows.toList();
            std::reverse(rows.begin(), rows.end());
            return s.reorderRows(rows);
        }) << QStringList({"r4:1", "r3:2", "r2:3", "r1:4"});
        QTest::newRow("reorder one row down") << Operation([](ComputationNotifier& s) {
            const QList<ComputationRow> rows = s.state().rows.toList();
            return s.reorderRows({rows[1], rows[2], rows[0], rows[3]});
        }) << QStringList({"r2:1", "r3:2", "r1:3", "r4:4"});
        QTest::newRow("sort by section")
            << Operation([](ComputationNotifier& s) { return s.sortBySection(); }) << kept;
        QTest::newRow("sort by zone")
            << Operation([](ComputationNotifier& s) { return s.sortByZone(); }) << kept;
        QTest::newRow("sort by total")
            << Operation([](ComputationNotifier& s) { return s.sortByTotal(); }) << kept;
        QTest::newRow("sort by description")
            << Operation([](ComputationNotifier& s) { return s.sortByDescription(); }) << kept;
        QTest::newRow("sort by category")
            << Operation([](ComputationNotifier& s) { return s.sortByCategory(); }) << kept;
        QTest::newRow("reload") << Operation([](ComputationNotifier& s) { return s.loadRows(); })
                                << kept;
    }

    // Every row the step did not add is the very value shown before, which the undo history
    // holds; the store holds the numbers shown, 1..n; undo and redo bring back each side's
    // numbers exactly, and its values.
    void unchangedRowsKeepTheirAddress() {
        QFETCH(Operation, operation);
        QFETCH(QStringList, order);
        Workspace w;
        w.seedRows(orderedRows());
        ComputationNotifier& sheet = w.settledSheet();
        const SharedRowList before = sheet.state().rows;
        const qsizetype stepsBefore = sheet.undoRedo().stack().undoStack().size();

        QVERIFY(syncAwait(operation(sheet)));

        const SharedRowList after = sheet.state().rows;
        QCOMPARE(shownOrder(after), order);
        for (qsizetype i = 0; i < before.size(); ++i) {
            const qsizetype now = after.indexOfId(before[i].id);
            QVERIFY(now >= 0);
            QCOMPARE(after.rowPointers()[now], before.rowPointers()[i]);
        }
        expectShownAsStored(w, sheet);
        QCOMPARE(storedNumbers(w), oneTo(after.size()));
        if (sheet.undoRedo().stack().undoStack().size() == stepsBefore) {
            return; // a reload is no step
        }
        const SharedRowList& snapshot = sheet.undoRedo().stack().undoStack().last();
        QCOMPARE(snapshot.rowPointers(), before.rowPointers());
        QCOMPARE(orderOf(snapshot), orderOf(before));

        QVERIFY(syncAwait(sheet.undo()));
        QCOMPARE(orderOf(sheet.state().rows), orderOf(before));
        QCOMPARE(sheet.state().rows.rowPointers(), before.rowPointers());
        expectShownAsStored(w, sheet);
        QCOMPARE(storedNumbers(w), oneTo(before.size()));

        QVERIFY(syncAwait(sheet.redo()));
        QCOMPARE(orderOf(sheet.state().rows), orderOf(after));
        QCOMPARE(sheet.state().rows.rowPointers(), after.rowPointers());
        expectShownAsStored(w, sheet);
        QCOMPARE(storedNumbers(w), oneTo(after.size()));
    }
};

QTEST_GUILESS_MAIN(TestComputationNotifierSharing)
#include "tst_computation_notifier_sharing.moc"
