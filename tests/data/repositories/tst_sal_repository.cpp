/*
 * Checks how payment certificates are stored, numbered and closed over measurement rows, running
 * the repository against a real SQLite database in a test folder. Each test opens its own
 * database, puts rows or certificates in it, then awaits the repository calls one after another.
 * Closing is the main path: the caller hands over the rows as it saw them, and the repository
 * compares them with the stored ones, stores a certificate and writes its key into each row's
 * sal_id. Refused closings are followed by a look at both tables, since neither a certificate nor
 * a stamp may remain.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/repositories/sal_repository_impl.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>

namespace {

// Gives every field a value that differs from its default, milliseconds included, so a column that
// is lost or swapped shows up in a comparison of whole records. The amounts are not derived from
// each other: 10 percent off 2500.25 leaves 2250.225, while netPayable is 2250.0. They have to
// come back as given.
Sal certificate(const QString& projectId, int number) {
    return {
        .id = 0,
        .projectId = projectId,
        .salNumber = number,
        .periodStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
        .periodEnd = QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59, 999)),
        .closedAt = QDateTime(QDate(2026, 2, 2), QTime(10, 30, 15, 250)),
        .previousAmount = 1000.5,
        .currentAmount = 2500.25,
        .totalAmount = 3500.75,
        .withholdingPercent = 0.5,
        .withholdingAmount = 12.5,
        .netPayable = 2250.0,
        .discountPercent = 10.0,
        .rowCount = 4,
        .isSigned = true,
        .notes = QStringLiteral("Période de janvier"),
    };
}

// Rows "id:project:accounting:salId:deleted[:amount]", salId 0 for none; a row is one unit
// at its amount (0 when none is given), its quantity and total stored as the row store writes
// them.
void seedRows(DatabaseHelper& db, const QStringList& specs) {
    // The job takes its own copy of the specs, so it does not depend on the caller's reference
    // when it runs.
    auto work = [specs](SQLite::Database& c) {
        // The five plain marks take parameters 1 to 5, and ?6 appears twice so that one bound
        // amount fills both unit_price and total. With a quantity of 1 the two agree.
        SQLite::Statement insert(c, "INSERT INTO computation_rows (row_id, project_id, "
                                    "is_accounting, sal_id, is_deleted, manual_quantity, "
                                    "quantity, unit_price, total) "
                                    "VALUES (?, ?, ?, ?, ?, 1, 1, ?6, ?6)");
        for (const QString& spec : specs) {
            const QStringList f = spec.split(u':');
            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            // A reset keeps the old bindings, so each pass has to bind all six again.
            insert.reset();
            insert.bind(1, f[0].toStdString());
            insert.bind(2, f[1].toStdString());
            insert.bind(3, f[2].toInt());
            if (f[3].toInt() == 0) {
                // Binding without a value stores NULL. Skipping the call would leave the previous
                // row's certificate key in place.
                insert.bind(4);
            } else {
                insert.bind(4, f[3].toInt());
            }
            insert.bind(5, f[4].toInt());
            insert.bind(6, f.size() > 5 ? f[5].toDouble() : 0.0);
            insert.exec();
        }
    };
    syncAwait(db.run(std::move(work)));
}

// "id=salId" of every row, salId empty for none, by id.
QStringList stamps(DatabaseHelper& db) {
    auto work = [](SQLite::Database& c) {
        QStringList out;
        SQLite::Statement query(c, "SELECT row_id, sal_id FROM computation_rows ORDER BY row_id");
        while (query.executeStep()) {
            // NULL becomes empty text, so an uncertified row reads "a=" and cannot be confused
            // with a row stamped 0.
            const SQLite::Column salId = query.getColumn(1);
            out << QString::fromStdString(query.getColumn(0).getString()) + u'=' +
                       (salId.isNull() ? QString() : QString::number(salId.getInt64()));
        }
        return out;
    };
    return syncAwait(db.run(std::move(work)));
}

// A measurement as a window showed it: `quantity` units at `price`.
SalRepository::ShownRow shown(const QString& id, double price, double quantity = 1.0) {
    return {.id = id, .quantity = quantity, .unitPrice = price, .amount = quantity * price};
}

// The percentages are fixed so that expected figures can be worked out by hand: rows worth 1000
// lose the 10 percent discount and leave 900, 0.5 percent of that is 4.5 withheld, and 895.5 is
// payable.
SalRepository::Closing closing(const QString& projectId, QList<SalRepository::ShownRow> rows) {
    return {.projectId = projectId,
            .periodStart = QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
            .periodEnd = QDateTime(QDate(2026, 1, 31), QTime(0, 0)),
            .closedAt = QDateTime(QDate(2026, 2, 1), QTime(9, 0)),
            .discountPercent = 10.0,
            .withholdingPercent = 0.5,
            .notes = QStringLiteral("January"),
            .rows = std::move(rows)};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Locals are destroyed in reverse order, so in each test the repository
// goes before the database and the database before its folder.
class TstSalRepository : public QObject {
    Q_OBJECT

private slots:
    void certificatesKeepTheirKeyAndEveryField() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);

        const Sal first = certificate("p1", 1);
        const qint64 key = syncAwait(repository.insert(first));
        QVERIFY(key > 0);
        // The same certificate again is a second record under a fresh key, never a replacement.
        const qint64 again = syncAwait(repository.insert(first.copyWith({.id = 99})));
        QVERIFY(again != key && again != 99);
        syncAwait(repository.insert(certificate("p2", 1)));

        const QList<Sal> stored = syncAwait(repository.getAllByProject("p1"));
        QCOMPARE(stored.size(), 2);
        // Apart from the key, the record must equal what was inserted. Both certificates carry
        // number 1, so this also fixes the order of equal numbers: the earlier record comes first.
        QCOMPARE(stored[0], first.copyWith({.id = key}));
        QCOMPARE(stored[0].closedAt.time(), QTime(10, 30, 15, 250));
        QCOMPARE(stored[1].id, again);
        QVERIFY(syncAwait(repository.getAllByProject("none")).isEmpty());
    }

    void numberingIsPerProjectAndFollowsTheHighest() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        QCOMPARE(syncAwait(repository.getNextSalNumber("p1")), 1);
        // Stored out of order so that the rule shows: the highest number plus one gives 6, whereas
        // counting the records would give 4 and following the last one stored would give 3.
        for (int number : {5, 1, 2}) {
            syncAwait(repository.insert(certificate("p1", number)));
        }
        syncAwait(repository.insert(certificate("p2", 9)));
        QCOMPARE(syncAwait(repository.getNextSalNumber("p1")), 6);
        QCOMPARE(syncAwait(repository.getNextSalNumber("p2")), 10);

        QList<int> numbers;
        for (const Sal& sal : syncAwait(repository.getAllByProject("p1"))) {
            numbers.append(sal.salNumber);
        }
        // The list is ordered by certificate number, not by insertion. The extra parentheses keep
        // the commas inside the braces from being read as further macro arguments.
        QCOMPARE(numbers, (QList<int>{1, 2, 5}));
    }

    void aClosingNumbersStoresAndStampsAtOnce() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        seedRows(db, {u"a:p1:1:0:0:600"_qs, u"b:p1:1:0:0:400"_qs, u"c:p1:1:0:0:200"_qs});
        // Another project's certificates count neither in the number nor in the previous amount.
        syncAwait(repository.insert(certificate("p2", 4)));

        // Row c is open too but is not named, so it must stay out of the amount: 600 + 400 gives
        // 1000, not 1200.
        const Sal first =
            syncAwait(repository.close(closing("p1", {shown("a", 600), shown("b", 400)})));
        QCOMPARE(first.salNumber, 1);
        QCOMPARE(first.previousAmount, 0.0);
        QCOMPARE(first.currentAmount, 1000.0);
        QCOMPARE(first.totalAmount, 1000.0);
        // The discount comes off before the withholding is taken: 1000 less 10 percent is 900, and
        // 0.5 percent of 900 is 4.5. Withholding on the full 1000 would give 5.
        QCOMPARE(first.withholdingAmount, 4.5);
        QCOMPARE(first.netPayable, 895.5);
        QCOMPARE(first.rowCount, 2);
        QVERIFY(!first.isSigned);
        // What close returns must be the record as stored, with its key, so a caller can use it
        // without reading again.
        QCOMPARE(syncAwait(repository.getAllByProject("p1")), QList<Sal>{first});

        // The previous amount is what the earlier certificates were worth before discounts.
        const Sal second = syncAwait(repository.close(closing("p1", {shown("c", 200)})));
        QCOMPARE(second.salNumber, 2);
        QCOMPARE(second.previousAmount, 1000.0);
        QCOMPARE(second.totalAmount, 1200.0);
        // Each row carries the key of the certificate that billed it, and the second closing
        // leaves the first one's stamps alone.
        QCOMPARE(stamps(db), (QStringList{u"a=%1"_qs.arg(first.id), u"b=%1"_qs.arg(first.id),
                                          u"c=%1"_qs.arg(second.id)}));
    }

    void aClosingStoresNothingUnlessEveryRowIsCovered_data() {
        // Each x row gives no amount, so it is stored as one unit at 0, just as the test shows it.
        // The figures therefore match, and only the row's kind, stamp, deletion or project can
        // cause the refusal.
        QTest::addColumn<QString>("row");
        QTest::newRow("a bill row") << u"x:p1:0:0:0"_qs;
        QTest::newRow("a certified measurement") << u"x:p1:1:3:0"_qs;
        QTest::newRow("a deleted measurement") << u"x:p1:1:0:1"_qs;
        QTest::newRow("another project's measurement") << u"x:p2:1:0:0"_qs;
    }
    void aClosingStoresNothingUnlessEveryRowIsCovered() {
        QFETCH(QString, row);
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        seedRows(db, {u"a:p1:1:0:0:5"_qs, row});
        // The certified case starts with x already stamped 3, so the stamps are compared with
        // those taken beforehand and not with a list of empty ones.
        const QStringList before = stamps(db);
        // Gone, certified or no measurement since the caller read it: a change like any other.
        QVERIFY_THROWS_EXCEPTION(
            ChangedRowsException,
            syncAwait(repository.close(closing("p1", {shown("a", 5), shown("x", 0)}))));
        QVERIFY(syncAwait(repository.getAllByProject("p1")).isEmpty());
        QCOMPARE(stamps(db), before);
    }

    // Another program changed measurements after the caller read them: the certificate is not
    // stored at the amount the caller saw, nor at any other, even when the changes cancel out
    // in the sum; the rows as stored decide.
    void aClosingBillsTheRowsAsStored_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<SalRepository::ShownRow>>("asStored");
        // Rows a and b, shown as 4 and 3 units at 50; each change as another program stores it.
        QTest::newRow("two quantities that cancel")
            << u"UPDATE computation_rows SET manual_quantity = 5, quantity = 5, total = 250 "
               "WHERE row_id = 'a'; UPDATE computation_rows SET manual_quantity = 2, "
               "quantity = 2, total = 100 WHERE row_id = 'b'"_qs
            << QList{shown("a", 50, 5), shown("b", 50, 2)};
        // Here even the row's own amount holds, since 8 units at 25 make 200 just as 4 at 50 did.
        // Quantity and price have to be compared as well as the amount.
        QTest::newRow("a price and a quantity that cancel")
            << u"UPDATE computation_rows SET manual_quantity = 8, quantity = 8, "
               "unit_price = 25 WHERE row_id = 'a'"_qs
            << QList{shown("a", 25, 8), shown("b", 50, 3)};
        QTest::newRow("one quantity") << u"UPDATE computation_rows SET manual_quantity = 40, "
                                         "quantity = 40, total = 2000 WHERE row_id = 'a'"_qs
                                      << QList{shown("a", 50, 40), shown("b", 50, 3)};
        // This is the next double above 200, so the amount is compared exactly, without a
        // tolerance. The empty list tells the test to leave out the second closing.
        QTest::newRow("the stored amount alone")
            << u"UPDATE computation_rows SET total = 200.00000000000003 WHERE row_id = 'a'"_qs
            << QList<SalRepository::ShownRow>{};
    }
    void aClosingBillsTheRowsAsStored() {
        QFETCH(QString, change);
        QFETCH(QList<SalRepository::ShownRow>, asStored);
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        seedRows(db, {u"a:p1:1:0:0:50"_qs, u"b:p1:1:0:0:50"_qs});
        // The seeded rows hold one unit each, so they are brought to the 4 and 3 units that the
        // window is said to have read. exec runs both updates in the text, where a prepared
        // statement would take only the first.
        syncAwait(db.run([](SQLite::Database& c) {
            c.exec("UPDATE computation_rows SET manual_quantity = 4, quantity = 4, total = 200 "
                   "WHERE row_id = 'a'; UPDATE computation_rows SET manual_quantity = 3, "
                   "quantity = 3, total = 150 WHERE row_id = 'b'");
        }));
        const QList<SalRepository::ShownRow> seen{shown("a", 50, 4), shown("b", 50, 3)};
        // What the window read, then what the other program stored.
        syncAwait(db.run([change](SQLite::Database& c) { c.exec(change.toStdString()); }));

        QVERIFY_THROWS_EXCEPTION(ChangedRowsException,
                                 syncAwait(repository.close(closing("p1", seen))));
        QVERIFY(syncAwait(repository.getAllByProject("p1")).isEmpty());
        QCOMPARE(stamps(db), (QStringList{u"a="_qs, u"b="_qs}));

        // A caller who reads again and shows the rows as they now stand gets its certificate,
        // billed from those figures: 2000 + 150 gives 2150 when only the quantity of a changed.
        if (!asStored.isEmpty()) {
            const Sal sal = syncAwait(repository.close(closing("p1", asStored)));
            const double amount = asStored[0].amount + asStored[1].amount;
            QCOMPARE(sal.currentAmount, amount);
            QCOMPARE(syncAwait(repository.getAllByProject("p1")).first().currentAmount, amount);
        }
    }

    // A row named twice would be billed twice and covered once.
    void aRowNamedTwiceStoresNothing() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        seedRows(db, {u"a:p1:1:0:0:5"_qs});
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            syncAwait(repository.close(closing("p1", {shown("a", 5), shown("a", 5)}))));
        QVERIFY(syncAwait(repository.getAllByProject("p1")).isEmpty());
        QCOMPARE(stamps(db), QStringList{u"a="_qs});
        // The refusal leaves the row open, and naming it once bills 5, not 10.
        QCOMPARE(syncAwait(repository.close(closing("p1", {shown("a", 5)}))).currentAmount, 5.0);
    }

    void aStampRefusedHalfWayStoresNothing() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        seedRows(db, {u"a:p1:1:0:0:2.5"_qs, u"b:p1:1:0:0:2.5"_qs});
        syncAwait(db.run([](SQLite::Database& c) {
            // Only the stamp of row b fails. ABORT undoes the failing statement but leaves an open
            // transaction open, so the certificate and any stamp on a are gone only if the
            // repository rolls back.
            c.exec("CREATE TRIGGER refuse_b BEFORE UPDATE OF sal_id ON computation_rows "
                   "WHEN OLD.row_id = 'b' BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }));
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            syncAwait(repository.close(closing("p1", {shown("a", 2.5), shown("b", 2.5)}))));
        QVERIFY(syncAwait(repository.getAllByProject("p1")).isEmpty());
        QCOMPARE(stamps(db), (QStringList{u"a="_qs, u"b="_qs}));
        // The file is usable again at once: the transaction did not stay open.
        QCOMPARE(syncAwait(repository.close(closing("p1", {shown("a", 2.5)}))).salNumber, 1);
    }

    void storedGapsAndDamage() {
        TestFolder folder;
        DatabaseHelper db(folder.folders());
        SalRepositoryImpl repository(db);
        syncAwait(db.run([](SQLite::Database& c) {
            // Written past the repository to get dates it would not write itself, one empty and
            // one unreadable, with most other columns left out.
            c.exec("INSERT INTO sal_records (project_id, sal_number, closed_at, period_start) "
                   "VALUES ('p1', 1, '', 'not a date')");
        }));
        // The moment of reading cannot be known exactly, so it is caught between two clock
        // readings.
        const QDateTime before = QDateTime::currentDateTime();
        const QList<Sal> read = syncAwait(repository.getAllByProject("p1"));
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(read.size(), 1);
        // An unreadable date reads as the time of reading, not as a failure.
        QVERIFY(read[0].closedAt >= before && read[0].closedAt <= after);
        QVERIFY(read[0].periodStart >= before && read[0].periodStart <= after);
        // Columns left out of the insert read as unsigned and as empty text.
        QVERIFY(!read[0].isSigned);
        QCOMPARE(read[0].notes, QString());
    }
};

// Runs the tests under a core application, so no display is needed. The moc include that follows
// is required because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TstSalRepository)
#include "tst_sal_repository.moc"
