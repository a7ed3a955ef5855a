#include "support/sheet_workspace.h"

#include <QtTest>

#include <functional>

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

} // namespace

Q_DECLARE_METATYPE(Operation)

/// Each step keeps the rows it leaves alone shared between the sheet and the undo history, so
/// a hundred steps on a long sheet never keep a hundred copies of it.
class TestComputationNotifierSharing : public QObject {
    Q_OBJECT

private slots:
    void unchangedRowsKeepTheirAddress_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("kept"); // rows of the four whose very value stays

        const auto sheetRow = [](ComputationNotifier& sheet, int i) {
            return sheet.state().rows[i];
        };
        QTest::newRow("insert first")
            << Operation([](ComputationNotifier& s) { return s.insertRowAt(0, {}); }) << 0;
        QTest::newRow("insert last")
            << Operation([](ComputationNotifier& s) { return s.insertRowAt(99, {}); }) << 4;
        QTest::newRow("duplicate first") << Operation([sheetRow](ComputationNotifier& s) {
            return s.duplicateRow(sheetRow(s, 0));
        }) << 1;
        QTest::newRow("duplicate last") << Operation([sheetRow](ComputationNotifier& s) {
            return s.duplicateRow(sheetRow(s, 3));
        }) << 4;
        QTest::newRow("sort by section")
            << Operation([](ComputationNotifier& s) { return s.sortBySection(); }) << 4;
        QTest::newRow("sort by zone")
            << Operation([](ComputationNotifier& s) { return s.sortByZone(); }) << 4;
        QTest::newRow("sort by total")
            << Operation([](ComputationNotifier& s) { return s.sortByTotal(); }) << 4;
        QTest::newRow("sort by description")
            << Operation([](ComputationNotifier& s) { return s.sortByDescription(); }) << 4;
        QTest::newRow("sort by category")
            << Operation([](ComputationNotifier& s) { return s.sortByCategory(); }) << 4;
        QTest::newRow("reorder reversed") << Operation([](ComputationNotifier& s) {
            QList<ComputationRow> rows = s.state().rows.toList();
            std::reverse(rows.begin(), rows.end());
            return s.reorderRows(rows);
        }) << 0;
        QTest::newRow("reload") << Operation([](ComputationNotifier& s) { return s.loadRows(); })
                                << 4;
    }

    // A row the step left as it was is the very row shown before, which the undo history
    // holds; one that only took another number shares its texts with the former one.
    void unchangedRowsKeepTheirAddress() {
        QFETCH(Operation, operation);
        QFETCH(int, kept);
        Workspace w;
        w.seedRows(orderedRows());
        ComputationNotifier& sheet = w.settledSheet();
        const SharedRowList before = sheet.state().rows;
        const qsizetype stepsBefore = sheet.undoRedo().stack().undoStack().size();

        QVERIFY(syncAwait(operation(sheet)));

        const SharedRowList& after = sheet.state().rows;
        int same = 0;
        for (const ComputationRow& row : after) {
            const qsizetype former = before.indexOfId(row.id);
            if (former < 0) {
                continue;
            }
            if (&row == &before[former]) {
                ++same;
                continue;
            }
            QCOMPARE_NE(row.orderNumber, before[former].orderNumber);
            ComputationRow renumbered = before[former];
            renumbered.orderNumber = row.orderNumber;
            QCOMPARE(RowSamples::differences(row, renumbered), QStringList());
            QCOMPARE(row.description.constData(), before[former].description.constData());
            QCOMPARE(row.notes.constData(), before[former].notes.constData());
        }
        QCOMPARE(same, kept);
        if (sheet.undoRedo().stack().undoStack().size() > stepsBefore) {
            const SharedRowList& snapshot = sheet.undoRedo().stack().undoStack().last();
            for (qsizetype i = 0; i < before.size(); ++i) {
                QCOMPARE(&snapshot[i], &before[i]);
            }
        }
        expectShownAsStored(w, sheet);
    }
};

QTEST_GUILESS_MAIN(TestComputationNotifierSharing)
#include "tst_computation_notifier_sharing.moc"
