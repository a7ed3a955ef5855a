/*
 * Checks that a tally which follows a sheet from one state to the next gives the same figures as
 * MeasurementBook computes from all the rows. Each test keeps one tally alive, changes the rows,
 * calls follow() with the new list and passes both to differences(), which returns the names of
 * the figures that disagree, or an empty string. Because the tally is never rebuilt between
 * changes, an error left by one step can show in a later one. The first test takes one kind of
 * change at a time and then goes back; the second chains thousands of random ones.
 */
#include "domain/contract/measurement_book.h"
#include "presentation/providers/contract/measurement_book_tally.h"
#include "support/computation_row_samples.h"

#include <QtTest>

#include <functional>
#include <random>

namespace {

// One project for all the rows; the tally is given a row list directly, with no workspace or store
// behind it.
const QString project = QStringLiteral("p");

ComputationRow row(int n, const QString& description, double quantity, double price,
                   bool measurement = false, std::optional<qint64> salId = std::nullopt) {
    ComputationRow r = RowSamples::bareRow(QStringLiteral("r%1").arg(n), project, n);
    r.description = description;
    r.manualQuantity = quantity;
    r.unitPrice = price;
    r.isAccounting = measurement;
    r.salId = salId;
    return r;
}

// Prices and quantities whose sums depend on the order they are added in (0.1 + 0.2 + 0.3 is not
// 0.3 + 0.2 + 0.1), so a figure kept by taking amounts off or adding them out of order shows.
SharedRowList sheet() {
    // r8 and r9 are worth about 1e15 and -1e15, where neighbouring doubles lie 0.125 apart. The
    // bill rows before r8 add up to 0.3 + 3.3 + 9.1 = 12.7; once 1e15 is added and taken off
    // again, 12.75 is left. "Wall" and "wall" differ only in case, and r4 is the one row with the
    // second spelling.
    return {row(1, u"Wall"_qs, 0.1, 3.0),        row(2, u"Wall"_qs, 0.2, 7.0, true),
            row(3, u"Slab"_qs, 0.3, 11.0),       row(4, u"wall"_qs, 1.7, 0.1, true, 1),
            row(5, u"Wall"_qs, 0.7, 13.0),       row(6, u"Slab"_qs, 0.3, 11.0, true),
            row(7, u"Roof"_qs, 2.9, 0.3, true),  row(8, u"Slab"_qs, 0.1, 1e16),
            row(9, u"Slab"_qs, 0.1, -1e16, true)};
}

// Each entry joins a row's id and its order number, as in "r1:1", so a list with the right rows
// but stale numbers counts as different.
QStringList placesOf(const SharedRowList& rows) {
    return RowSamples::orderOf(rows.toList());
}

// Filters a copy and leaves the order alone, which matters because the totals computed from the
// result depend on the order of adding.
SharedRowList kept(const SharedRowList& rows, bool (*keeps)(const ComputationRow&)) {
    QList<ComputationRow> kept = rows.toList();
    kept.removeIf([keeps](const ComputationRow& r) { return !keeps(r); });
    return kept;
}

// Every figure the tally gives, beside the same read from every row: they must be equal to
// the last bit.
QString differences(const MeasurementBookTally& tally, const SharedRowList& rows) {
    const SharedRowList bill = kept(rows, [](const ComputationRow& r) { return !r.isAccounting; });
    const SharedRowList measured = kept(rows, MeasurementBook::isMeasurement);
    const SharedRowList unpaid = kept(rows, MeasurementBook::isUncovered);
    QStringList found;
    // Compares with == and no tolerance, since a rounding difference is just what these tests look
    // for. Mismatches are collected instead of stopping at the first, so a failure names each
    // figure that went wrong.
    const auto compare = [&](const char* what, const auto& got, const auto& wanted) {
        if (!(got == wanted)) {
            found << QString::fromLatin1(what);
        }
    };
    compare("bill", placesOf(tally.computoRows()), placesOf(bill));
    compare("measurements", placesOf(tally.librettoRows()), placesOf(measured));
    compare("unpaid", placesOf(tally.unpaidRows()), placesOf(unpaid));
    compare("bill total", tally.computoTotal(), MeasurementBook::total(bill));
    compare("measured total", tally.librettoTotal(), MeasurementBook::total(measured));
    compare("unpaid amount", tally.unpaidAmount(), MeasurementBook::total(unpaid));
    compare("unpaid count", tally.unpaidCount(), unpaid.size());
    compare("items", tally.itemProgress(), MeasurementBook::itemProgress(bill, measured));
    return found.join(u", "_qs);
}

using Edit = std::function<void(SharedRowList&)>;

} // namespace

// Lets a std::function travel through the test table's QVariant columns. The macro specializes a
// Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

// The measurement book's figures follow each kind of change of the sheet's rows as a reading
// of every row gives them.
class TestMeasurementBookTally : public QObject {
    Q_OBJECT
private slots:
    void followsEachKindOfChange_data() {
        QTest::addColumn<Edit>("edit");
        // Builds an edit that copies the row at a position, changes the copy and puts it back.
        // Positions count from 0, so edited(4, ...) changes r5.
        const auto edited = [](qsizetype at, auto change) {
            return Edit([at, change](SharedRowList& rows) {
                ComputationRow r = rows.at(at);
                change(r);
                rows.replace(at, r);
            });
        };
        QTest::newRow("a quantity") << edited(0, [](ComputationRow& r) { r.manualQuantity = 5; });
        // r5 is the later of the two "Wall" bill rows, r1 and r5, and an item takes its price from
        // its last bill row, so this moves the item's price as well as the bill total.
        QTest::newRow("a price, the item's last bill row")
            << edited(4, [](ComputationRow& r) { r.unitPrice = 2.5; });
        QTest::newRow("a description another item has")
            << edited(0, [](ComputationRow& r) { r.description = u"Slab"_qs; });
        QTest::newRow("a description no item has")
            << edited(6, [](ComputationRow& r) { r.description = u"Gutter"_qs; });
        // r4 is the only "wall" row. Renaming it to "Wall" must drop one item and add the row's
        // quantity to another in a single step.
        QTest::newRow("the last row of an item leaves it")
            << edited(3, [](ComputationRow& r) { r.description = u"Wall"_qs; });
        QTest::newRow("a bill row booked as a measurement")
            << edited(2, [](ComputationRow& r) { r.isAccounting = true; });
        // r2 stays among the measurements and leaves the unpaid rows, so the measured total must
        // hold while the unpaid amount and count fall.
        QTest::newRow("a measurement certified")
            << edited(1, [](ComputationRow& r) { r.salId = 4; });
        QTest::newRow("extra work") << edited(5, [](ComputationRow& r) { r.isExtra = true; });
        QTest::newRow("a row inserted at the top")
            << Edit([](SharedRowList& rows) { rows.insert(0, row(10, u"Wall"_qs, 0.4, 9.0)); });
        QTest::newRow("a measurement appended")
            << Edit([](SharedRowList& rows) { rows.append(row(10, u"Door"_qs, 1.0, 90.0, true)); });
        QTest::newRow("a row removed") << Edit([](SharedRowList& rows) { rows.removeAt(4); });
        QTest::newRow("the only row of an item removed")
            << Edit([](SharedRowList& rows) { rows.removeAt(6); });
        // Leaves r4 "wall" and r7 "Roof", both measurements, so the bill side becomes empty while
        // the measured side does not.
        QTest::newRow("the rows of two items removed") << Edit([](SharedRowList& rows) {
            rows.removeIds({u"r1"_qs, u"r2"_qs, u"r3"_qs, u"r5"_qs, u"r6"_qs, u"r8"_qs, u"r9"_qs});
        });
        QTest::newRow("every row removed") << Edit(
            [](SharedRowList& rows) { rows.removeIf([](const ComputationRow&) { return true; }); });
        // No amount changes here, only order numbers. The tally's lists must still take the new
        // rows, because placesOf() compares the numbers too.
        QTest::newRow("renumbered") << Edit([](SharedRowList& rows) {
            rows.shiftNumbersFrom(3);
            rows.renumber();
            rows.shiftNumbersFrom(1);
        });
        // Covers r2, r6, r7 and r9 at once; r4 already has key 1 and keeps it. The unpaid list
        // must end up empty.
        QTest::newRow("a certificate over every uncovered measurement") << Edit(
            [](SharedRowList& rows) {
                rows.replaceIds({u"r2"_qs, u"r6"_qs, u"r7"_qs, u"r9"_qs},
                                [](const ComputationRow& r) { return r.copyWith({.salId = 2}); });
            });
        QTest::newRow("reordered") << Edit([](SharedRowList& rows) {
            rows = rows.arrangedBy({u"r9"_qs, u"r3"_qs, u"r1"_qs, u"r7"_qs});
        });
        // Goes through a plain list and back, as a fresh read would, with r3's quantity raised
        // from 0.3 to 0.6. sharing() is given the old list along with the new rows.
        QTest::newRow("read again, one row changed") << Edit([](SharedRowList& rows) {
            QList<ComputationRow> read = rows.toList();
            read[2].manualQuantity = 0.6;
            rows = SharedRowList::sharing(read, rows);
        });
        // The new sheet's only row reuses the id r1 and the number 1 with another description,
        // price and booking, so an equal id must not be taken for an unchanged row.
        QTest::newRow("another sheet") << Edit(
            [](SharedRowList& rows) { rows = SharedRowList{row(1, u"Slab"_qs, 3.0, 2.0, true)}; });
    }
    void followsEachKindOfChange() {
        QFETCH(Edit, edit);
        SharedRowList rows = sheet();
        MeasurementBookTally tally;
        tally.follow(rows);
        QCOMPARE(differences(tally, rows), QString());
        // Must be copied before the edit, which changes rows in place; it is both the state to
        // return to and the reference for the last comparison.
        const SharedRowList before = rows;
        edit(rows);
        tally.follow(rows);
        QCOMPARE(differences(tally, rows), QString());
        // An undo gives the rows before the change back.
        tally.follow(before);
        QCOMPARE(differences(tally, before), QString());
    }

    // A long walk of random edits, each followed: inserts, removals, edits of every figure a
    // row brings, renumberings and undos, over a few items that come and go.
    void followsALongWalkOfEdits() {
        // A fixed seed, so a failing step comes back when the same build runs again.
        std::mt19937 random(46);
        // Gives 0 to below - 1, so below must be at least 1.
        const auto pick = [&](int below) {
            return std::uniform_int_distribution<int>(0, below - 1)(random);
        };
        // "Wall", "wall" and "Wall " differ only in case or a trailing space, to catch
        // descriptions matched in another way than MeasurementBook matches them.
        const QStringList descriptions{u"Wall"_qs, u"wall"_qs, u"Slab"_qs,
                                       u"Roof"_qs, u"Door"_qs, u"Wall "_qs};
        // Quantities run from 0 to 3.9 and prices from -1.5 to 4.2, so zero and negative amounts
        // occur. Half the rows are measurements, and a third of those carry a key from 1 to 3.
        const auto anyRow = [&](int n) {
            ComputationRow r = row(n, descriptions[pick(descriptions.size())], 0.1 * pick(40),
                                   0.3 * (pick(20) - 5), pick(2) == 0);
            r.isExtra = pick(8) == 0;
            if (r.isAccounting && pick(3) == 0) {
                r.salId = pick(3) + 1;
            }
            return r;
        };
        SharedRowList rows = sheet();
        MeasurementBookTally tally;
        tally.follow(rows);
        QList<SharedRowList> history;
        // Starts above r1 to r9 and only grows, so a new row never takes the id of an earlier one,
        // even one that an undo may bring back.
        int next = 100;
        for (int step = 0; step < 3000; ++step) {
            // An empty sheet allows only the two insert kinds, which keeps pick() from being
            // called with 0 below. Otherwise, out of eight, two insert, one removes, three edit,
            // one renumbers and one undoes.
            const int kind = pick(rows.isEmpty() ? 2 : 8);
            if (kind == 0 || kind == 1) {
                rows.insert(pick(int(rows.size()) + 1), anyRow(next++));
            } else if (kind == 2) {
                rows.removeAt(pick(int(rows.size())));
            } else if (kind <= 5) {
                const qsizetype at = pick(int(rows.size()));
                // The new row brings random figures, but takes over the id and order number of the
                // one it replaces, so the tally sees an edit and not a removal with an insert.
                ComputationRow r = anyRow(0);
                r.id = rows.at(at).id;
                r.orderNumber = rows.at(at).orderNumber;
                rows.replace(at, r);
            } else if (kind == 6) {
                rows.renumber();
            } else if (!history.isEmpty()) {
                // Goes back to the latest saved state, which may lie several steps behind, so one
                // follow() can have to take in many changes at once.
                rows = history.takeLast();
            }
            if (pick(4) == 0) {
                history.append(rows);
            }
            tally.follow(rows);
            const QString found = differences(tally, rows);
            QVERIFY2(found.isEmpty(), qPrintable(u"step %1: "_qs.arg(step) + found));
        }
    }
};

QTEST_MAIN(TestMeasurementBookTally)
#include "tst_measurement_book_tally.moc"
