#include "presentation/providers/computation/shared_row_list.h"
#include "support/computation_row_samples.h"

#include <QtTest>

#include <algorithm>
#include <functional>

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
        QCOMPARE(edited.removeIds({"a", "missing"}), 1);
        edited.insert(-5, bareRow("first", "p", 0));
        edited.insert(100, bareRow("last", "p", 0));
        edited.renumber();

        QCOMPARE(orderOf(snapshot), QStringList({"a:1", "b:2", "c:3"}));
        QCOMPARE(snapshot[1].unitPrice, 0.0);
        QCOMPARE(orderOf(edited), QStringList({"first:1", "b:2", "c:3", "d:4", "last:5"}));
        QCOMPARE(edited[1].unitPrice, 99.0);
    }

    // A row that only takes another number is still the very value the copies hold; its
    // number is kept beside it. An edit leaves the numbers shared, a renumbering the values.
    void unchangedRowsStayShared() {
        const SharedRowList snapshot = threeRows();
        SharedRowList edited = snapshot;
        edited.removeAt(0);
        edited.renumber();
        QCOMPARE(orderOf(edited), QStringList({"b:1", "c:2"}));
        QCOMPARE(orderOf(snapshot), QStringList({"a:1", "b:2", "c:3"}));
        QCOMPARE(edited.rowPointers()[0], snapshot.rowPointers()[1]);
        QCOMPARE(edited.rowPointers()[1], snapshot.rowPointers()[2]);

        SharedRowList priced = snapshot;
        ComputationRow row = snapshot[1];
        row.unitPrice = 3.0;
        priced.replace(1, row);
        priced.renumber();
        QVERIFY(priced.orderNumbers().isSharedWith(snapshot.orderNumbers()));
        QVERIFY(priced.rowPointers()[1] != snapshot.rowPointers()[1]);
        QCOMPARE(priced.rowPointers()[2], snapshot.rowPointers()[2]);

        SharedRowList appended = snapshot;
        appended.append(bareRow("d", "p", 4));
        appended.renumber();
        for (qsizetype i = 0; i < snapshot.size(); ++i) {
            QCOMPARE(appended.rowPointers()[i], snapshot.rowPointers()[i]);
        }
    }

    // The store moves every row numbered from the new row's number on; the list does the same
    // to its numbers, whatever their places.
    void shiftMovesTheNumbersFromOneOn() {
        SharedRowList rows{bareRow("a", "p", 1), bareRow("b", "p", 4), bareRow("c", "p", 5)};
        QVERIFY(rows.numbersAscend());
        const SharedRowList before = rows;
        rows.shiftNumbersFrom(4);
        QCOMPARE(orderOf(rows), QStringList({"a:1", "b:5", "c:6"}));
        QCOMPARE(orderOf(before), QStringList({"a:1", "b:4", "c:5"}));
        QCOMPARE(rows.rowPointers(), before.rowPointers());
        const quint64 shifted = rows.version();
        rows.shiftNumbersFrom(7);
        QCOMPARE(rows.version(), shifted);

        QVERIFY(SharedRowList().numbersAscend());
        QVERIFY(!(SharedRowList{bareRow("a", "p", 2), bareRow("b", "p", 2)}.numbersAscend()));
        QVERIFY(!(SharedRowList{bareRow("a", "p", 3), bareRow("b", "p", 1)}.numbersAscend()));
    }

    // A watcher skips the ends a list claims to share with an earlier version: every claim
    // must hold, pointer for pointer, after every kind of change.
    void sharedEndsAreWhatTheyClaim() {
        SharedRowList edited = threeRows();
        QList<SharedRowList> earlier;
        const QList<std::function<void(SharedRowList&)>> changes{
            [](SharedRowList& rows) { rows.append(bareRow("d", "p", 4)); },
            [](SharedRowList& rows) { rows.replace(1, bareRow("b", "p", 9)); },
            [](SharedRowList& rows) { rows.insert(2, bareRow("x", "p", 0)); },
            [](SharedRowList& rows) { rows.renumber(); },
            [](SharedRowList& rows) { rows.removeAt(0); },
            [](SharedRowList& rows) { rows.removeIds({"x"}); },
            [](SharedRowList& rows) { rows.shiftNumbersFrom(3); },
            [](SharedRowList& rows) {
                rows.takeNumbersFrom(SharedRowList{bareRow("c", "p", 7), bareRow("d", "p", 8)});
            },
        };
        for (const auto& change : changes) {
            earlier.append(edited);
            change(edited);
            QVERIFY(edited.version() != earlier.last().version());
            QVERIFY2(edited.sameEndsAs(earlier.last().version()).has_value(),
                     "the last version is known");
            for (const SharedRowList& before : earlier) {
                const auto same = edited.sameEndsAs(before.version());
                if (!same) {
                    continue;
                }
                const auto& now = edited.rowPointers();
                const auto& then = before.rowPointers();
                QVERIFY(same->head + same->tail <= std::min(now.size(), then.size()));
                for (qsizetype i = 0; i < same->head; ++i) {
                    QCOMPARE(now[i].get(), then[i].get());
                    QCOMPARE(edited.orderNumberAt(i), before.orderNumberAt(i));
                }
                for (qsizetype i = 1; i <= same->tail; ++i) {
                    QCOMPARE(now[now.size() - i].get(), then[then.size() - i].get());
                    QCOMPARE(edited.orderNumberAt(now.size() - i),
                             before.orderNumberAt(then.size() - i));
                }
            }
        }
        // A renumbering that moves no number, or a removal that finds nothing, is no change.
        edited.renumber();
        const quint64 settled = edited.version();
        edited.renumber();
        edited.removeIds({"missing"});
        QCOMPARE(edited.version(), settled);
    }

    // Copies share a version; a list moved from is empty and reads as a new empty list.
    void versionsNameTheContent() {
        SharedRowList rows = threeRows();
        const SharedRowList copy = rows;
        QCOMPARE(copy.version(), rows.version());
        QVERIFY(threeRows().version() != rows.version());
        const SharedRowList taken = std::move(rows);
        QCOMPARE(taken.version(), copy.version());
        QVERIFY(rows.isEmpty()); // NOLINT(bugprone-use-after-move)
        QCOMPARE(rows.version(), SharedRowList().version());
        // Lists built from another are new contents.
        QVERIFY(SharedRowList::sharing(copy.toList(), copy).version() != copy.version());
        QVERIFY(copy.arrangedBy({"c", "a"}).version() != copy.version());
        QVERIFY(copy.arrangedBy({}).version() != SharedRowList().version());
    }

    // A reload or a reordering gives new values; the rows they leave as they are stay the ones
    // shown, also when they only took another number.
    void sharingTakesUnchangedRowsFromTheShownList() {
        const SharedRowList shown = threeRows();
        QList<ComputationRow> reloaded = threeRows().toList();
        reloaded[1].unitPrice = 5.0;             // changed: a new row
        reloaded[2].orderNumber = 9;             // only moved
        reloaded.append(bareRow("new", "p", 4)); // not shown before
        std::swap(reloaded[0], reloaded[2]);

        const SharedRowList shared = SharedRowList::sharing(reloaded, shown);
        QCOMPARE(orderOf(shared), QStringList({"c:9", "b:2", "a:1", "new:4"}));
        QCOMPARE(shared.rowPointers()[2], shown.rowPointers()[0]);
        QVERIFY(shared.rowPointers()[1] != shown.rowPointers()[1]);
        QCOMPARE(shared[1].unitPrice, 5.0);
        QCOMPARE(shared.rowPointers()[0], shown.rowPointers()[2]);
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
            QCOMPARE(moved.rowPointers()[i], stored.rowPointers()[stored.indexOfId(moved[i].id)]);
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
        QCOMPARE(found->orderNumber, 2);
        // Each read carries the row's number; the shared value itself carries none.
        QCOMPARE(rows[2].orderNumber, 3);
        QCOMPARE(rows.fieldsAt(2).orderNumber, 0);
        QCOMPARE(rows.fieldsAt(2).id, QStringLiteral("c"));
        QCOMPARE(orderOf(rows.toList()), orderOf(rows));
        QVERIFY(SharedRowList().isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestSharedRowList)
#include "tst_shared_row_list.moc"
