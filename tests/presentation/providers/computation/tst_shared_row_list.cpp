#include "presentation/providers/computation/shared_row_list.h"
#include "support/computation_row_samples.h"

#include <QtTest>

#include <algorithm>

using RowSamples::bareRow;
using RowSamples::orderOf;

namespace {

SharedRowList threeRows() {
    return SharedRowList(
        QList<ComputationRow>{bareRow("a", "p", 1), bareRow("b", "p", 2), bareRow("c", "p", 3)});
}

} // namespace

/// The undo history keeps copies of the list while the sheet changes it: no change may reach a
/// copy, and the rows a change leaves alone stay shared rather than copied.
class TestSharedRowList : public QObject {
    Q_OBJECT

private slots:
    void changesNeverReachACopy() {
        const SharedRowList snapshot = threeRows();
        SharedRowList edited = snapshot;

        ComputationRow priced = edited[1];
        priced.unitPrice = 99.0;
        edited.replace(1, priced);
        edited.append(bareRow("d", "p", 4));
        edited.removeIf([](const ComputationRow& row) { return row.id == "a"; });
        edited.insert(-5, bareRow("first", "p", 0));
        edited.insert(100, bareRow("last", "p", 0));
        edited.renumber();

        QCOMPARE(orderOf(snapshot), QStringList({"a:1", "b:2", "c:3"}));
        QCOMPARE(snapshot[1].unitPrice, 0.0);
        QCOMPARE(orderOf(edited), QStringList({"first:1", "b:2", "c:3", "d:4", "last:5"}));
        QCOMPARE(edited[1].unitPrice, 99.0);
    }

    void unchangedRowsStayShared() {
        const SharedRowList snapshot = threeRows();
        SharedRowList edited = snapshot;
        edited.removeAt(0);
        edited.renumber();

        // "b" and "c" took new numbers, so they are new rows; nothing else was copied.
        QVERIFY(&edited[0] != &snapshot[1]);
        SharedRowList appended = snapshot;
        appended.append(bareRow("d", "p", 4));
        appended.renumber();
        for (qsizetype i = 0; i < snapshot.size(); ++i) {
            QCOMPARE(&appended[i], &snapshot[i]);
        }
    }

    // A reload or a reordering gives new values; the rows they leave as they are stay the ones
    // shown, and a row that only moved keeps its texts.
    void sharingTakesUnchangedRowsFromTheShownList() {
        const SharedRowList shown = threeRows();
        QList<ComputationRow> reloaded = threeRows().toList();
        reloaded[1].unitPrice = 5.0;             // changed: a new row
        reloaded[2].orderNumber = 9;             // only moved
        reloaded.append(bareRow("new", "p", 4)); // not shown before
        std::swap(reloaded[0], reloaded[2]);

        const SharedRowList shared = SharedRowList::sharing(reloaded, shown);
        QCOMPARE(orderOf(shared), QStringList({"c:9", "b:2", "a:1", "new:4"}));
        QCOMPARE(&shared[2], &shown[0]);
        QVERIFY(&shared[1] != &shown[1]);
        QCOMPARE(shared[1].unitPrice, 5.0);
        QVERIFY(&shared[0] != &shown[2]);
        QCOMPARE(shared[0].description.constData(), shown[2].description.constData());
        QCOMPARE(shown[2].orderNumber, 3);
    }

    void numbersComeBackFromAnotherList() {
        const SharedRowList stored = threeRows();
        SharedRowList moved = stored.arrangedBy({"c", "a"});
        QCOMPARE(orderOf(moved), QStringList({"c:3", "a:1", "b:2"}));
        moved.renumber();
        moved.append(bareRow("extra", "p", 7));
        moved.takeNumbersFrom(stored);
        QCOMPARE(orderOf(moved), QStringList({"c:3", "a:1", "b:2", "extra:7"}));
        for (qsizetype i = 0; i < 3; ++i) {
            QCOMPARE(&moved[i], &stored[stored.indexOfId(moved[i].id)]);
        }
        // Unknown and repeated identifiers are passed over; nothing is lost.
        QCOMPARE(orderOf(stored.arrangedBy({"b", "missing", "b"})),
                 QStringList({"b:2", "a:1", "c:3"}));
    }

    void readsLikeAList() {
        const SharedRowList rows = threeRows();
        QCOMPARE(rows.indexOfId("c"), 2);
        QCOMPARE(rows.indexOfId("missing"), -1);
        QCOMPARE(rows.last().id, QStringLiteral("c"));
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [](const ComputationRow& row) { return row.id == "b"; });
        QCOMPARE(found - rows.begin(), 1);
        QCOMPARE(orderOf(rows.toList()), orderOf(rows));
        QVERIFY(SharedRowList().isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestSharedRowList)
#include "tst_shared_row_list.moc"
