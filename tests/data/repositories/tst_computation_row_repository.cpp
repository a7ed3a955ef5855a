/*
 * Tests the store of computation rows on a real SQLite file from two sides: through the
 * repository's own calls, and through a second connection that reads or alters the stored records.
 * A fresh folder, database and repository are built before each test and taken down after it, so
 * no rows carry over. A ticking clock makes deletion stamps predictable. The tests cover
 * numbering, soft deletion, steps that succeed or fail as a whole, rows held by a certificate, and
 * numbers that are not finite; failures are compared by message and cause.
 */
#include "core/errors/app_exceptions.h"
#include "core/utils/iso_date_time.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "support/computation_row_samples.h"
#include "support/sqlite_inspect.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

#include <SQLiteCpp/Statement.h>
#include <functional>
#include <limits>

using RowSamples::bareRow;
using RowSamples::fullRow;
using RowSamples::orderOf;

// Needed because one data table passes whole rows through a column. It stands at global scope
// since the macro specialises a Qt template.
Q_DECLARE_METATYPE(ComputationRow)

namespace {

// Each reading is one second after the one before, so every stamp can be told apart.
class TickingClock final : public Clock {
public:
    // The counter is raised after use, so the first reading is 09:00:00 and the fourth 09:00:03.
    // It is mutable because now() is const.
    QDateTime now() const override { return m_start.addSecs(m_ticks++); }

private:
    QDateTime m_start{QDate(2025, 6, 1), QTime(9, 0)};
    mutable int m_ticks = 0;
};

} // namespace

class TestComputationRowRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<DatabaseHelper> m_db;
    std::unique_ptr<ComputationRowRepositoryImpl> m_repo;

    // A second connection on the same file, to see what was really stored.
    SQLite::Database inspect() const {
        // Without the create flag a missing file raises an error instead of yielding an empty
        // database. The last argument is the busy timeout in milliseconds: the connection waits up
        // to 20 seconds for a lock instead of failing at once.
        return SQLite::Database(m_db->databasePath().toStdString(), SQLite::OPEN_READWRITE, 20000);
    }

    // Runs the action and expects an AppDatabaseException with exactly this message. The cause is
    // matched by a fragment, as it may hold further text around it. A failed check returns from
    // this helper, not from the test that called it, and an exception of another type passes
    // through to the caller.
    void expectFailure(const std::function<void()>& action, const QString& message,
                       const QString& causeContains) {
        try {
            action();
            QFAIL("no failure was raised");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), message);
            // Must come before the dereference on the next line.
            QVERIFY(e.details().has_value());
            QVERIFY2(e.details()->contains(causeContains), qPrintable(*e.details()));
        }
    }

private slots:
    // QtTest finds init and cleanup by their names and runs them around each test function and
    // each data row.
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_repo =
            std::make_unique<ComputationRowRepositoryImpl>(*m_db, std::make_shared<TickingClock>());
    }
    // Reverse of init: the repository is built on *m_db, and the helper on the folder's paths, so
    // each goes before what it relies on.
    void cleanup() {
        m_repo.reset();
        m_db.reset();
        m_folder.reset();
    }

    // The next number is the highest live number plus one, not the row count and not the first
    // gap. Project-a holds 1, 2, 7 and 9; with a9 deleted the highest is 7, so the answer is 8
    // although 3 to 6 are free. A project without rows starts at 1.
    void nextOrderNumberCountsLiveRowsOfTheProject() {
        QCOMPARE(syncAwait(m_repo->getNextOrderNumber("project-a")), 1);
        QVERIFY(syncAwait(m_repo->getAllByProject("project-a")).isEmpty());
        for (int order : {1, 2, 7, 9}) {
            syncAwait(m_repo->insert(bareRow(QString("a%1").arg(order), "project-a", order)));
        }
        syncAwait(m_repo->insert(bareRow("b1", "project-b", 30)));
        syncAwait(m_repo->deleteRow("a9"));
        QCOMPARE(syncAwait(m_repo->getNextOrderNumber("project-a")), 8);
        QCOMPARE(syncAwait(m_repo->getNextOrderNumber("project-b")), 31);
        QCOMPARE(syncAwait(m_repo->getNextOrderNumber("project-c")), 1);
    }

    void insertAtNextOrderNumberAppendsAtomically() {
        // A single row numbered 4 tells the highest number apart from a count, which would lead to
        // 2 instead of 5.
        syncAwait(m_repo->insert(bareRow("a1", "project-a", 4)));
        // Started together: the second must not see the same maximum as the first.
        auto first = m_repo->insertAtNextOrderNumber(bareRow("x", "project-a", 0));
        // Started before the first task is awaited. The 0 given as order number is replaced, and
        // the returned row carries the number it was given, 5 or 6.
        auto second = m_repo->insertAtNextOrderNumber(bareRow("y", "project-a", 0));
        QCOMPARE(syncAwait(std::move(first)).orderNumber, 5);
        QCOMPARE(syncAwait(std::move(second)).orderNumber, 6);
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))),
                 QStringList({"a1:4", "x:5", "y:6"}));
    }

    // The rows numbered from the new row's number on move one on, among the live rows of its
    // project only; a refused row moves nothing.
    void insertAtOrderNumberShiftsTheRowsAfterIt() {
        for (int order : {1, 2, 3}) {
            syncAwait(m_repo->insert(bareRow(QString("r%1").arg(order), "project-a", order)));
        }
        // Shares number 2 with a live row but is deleted, so the shift must pass it by.
        syncAwait(m_repo->insert(bareRow("gone", "project-a", 2)));
        syncAwait(m_repo->deleteRow("gone"));
        syncAwait(m_repo->insert(bareRow("other", "project-b", 2)));

        // Taking number 2 moves r2 from 2 to 3 and r3 from 3 to 4, while r1 keeps 1.
        syncAwait(m_repo->insertAtOrderNumber(bareRow("new", "project-a", 2)));
        const QStringList shifted{"r1:1", "new:2", "r2:3", "r3:4"};
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))), shifted);
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-b"))),
                 QStringList({"other:2"}));
        // Read through the second connection, because the repository's list leaves deleted rows
        // out.
        SQLite::Database db = inspect();
        QCOMPARE(SqliteInspect::count(
                     db, "SELECT order_number FROM computation_rows WHERE row_id = 'gone'"),
                 2);

        // The identifier r3 is taken, so the insert fails. Number 1 would have moved every live
        // row of the project, so the unchanged list shows that the shift and the insert stand or
        // fall together.
        expectFailure(
            [&] { syncAwait(m_repo->insertAtOrderNumber(bareRow("r3", "project-a", 1))); },
            "Failed to insert computation row", "UNIQUE");
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))), shifted);
    }

    // Rows go in out of number order and with mixed categories, so neither insertion order nor
    // grouping by category could give the expected list. The deleted row has number 0 and would
    // come first if it were listed.
    void readsLiveRowsInOrderNumberOrder() {
        syncAwait(m_repo->insert(bareRow("n1", "project-a", 1, CategoryType::newConstruction)));
        syncAwait(m_repo->insert(bareRow("c3", "project-a", 3, CategoryType::customNote)));
        syncAwait(m_repo->insert(bareRow("d4", "project-a", 4, CategoryType::demolition)));
        syncAwait(m_repo->insert(bareRow("d2", "project-a", 2, CategoryType::demolition)));
        syncAwait(m_repo->insert(bareRow("gone", "project-a", 0)));
        syncAwait(m_repo->insert(bareRow("other", "project-b", 1)));
        syncAwait(m_repo->deleteRow("gone"));
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))),
                 QStringList({"n1:1", "d2:2", "c3:3", "d4:4"}));
    }

    // Writes a full row, clears it through update, then fills it again. The names returned by
    // differences show which fields update leaves alone.
    void everyColumnRoundTripsThroughInsertAndUpdate() {
        const ComputationRow full = fullRow();
        syncAwait(m_repo->insert(full));
        QList<ComputationRow> rows = syncAwait(m_repo->getAllByProject(full.projectId));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(RowSamples::differences(rows.first(), full), QStringList());

        // Back to absent values and defaults: the update must write NULLs, not keep old values;
        // only the booking and the certificate are not the update's (here no certificate
        // covers the row, so its figures may change).
        inspect().exec("UPDATE computation_rows SET sal_id = NULL");
        ComputationRow cleared = bareRow(full.id, full.projectId, 3, CategoryType::customNote);
        syncAwait(m_repo->update(cleared));
        rows = syncAwait(m_repo->getAllByProject(full.projectId));
        // The cleared row asks for no booking, yet the stored booking flag and date remain those
        // of the first insert, because update does not write them.
        QCOMPARE(RowSamples::differences(rows.first(), cleared),
                 QStringList({"isAccounting", "measurementDate"}));

        // Filling the row again restores all but the certificate: the statement above set it to
        // NULL and update does not bring it back. The booking matches because it was never
        // changed.
        syncAwait(m_repo->update(full));
        rows = syncAwait(m_repo->getAllByProject(full.projectId));
        QCOMPARE(RowSamples::differences(rows.first(), full), QStringList({"salId"}));

        // The stored figures follow the row, so the project lists sum the right amount.
        SQLite::Database db = inspect();
        // The table holds a single row here, so the query needs no condition.
        SQLite::Statement query(db, "SELECT quantity, total, row_unit_type, measurement_date "
                                    "FROM computation_rows");
        QVERIFY(query.executeStep());
        QCOMPARE(query.getColumn(0).getDouble(), full.quantity());
        QCOMPARE(query.getColumn(1).getDouble(), full.total());
        QCOMPARE(query.getColumn(2).getString(), std::string("m3"));
        // Dates are stored as ISO text with milliseconds, so the .123 must survive.
        QCOMPARE(query.getColumn(3).getString(), std::string("2024-03-05T14:07:09.123"));
    }

    // These texts would break a statement put together by pasting values in, or be altered by a
    // careless conversion.
    void hostileTextsAreStoredVerbatim_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << R"(L'angolo "nord" `x`)";
        // Pasted into a quoted literal, this would end the literal and drop the table.
        QTest::newRow("statement") << "'); DROP TABLE computation_rows; --";
        // Holds the wildcards of LIKE and a numbered placeholder, which must be treated as plain
        // characters.
        QTest::newRow("semicolons and percent") << "a;b;%;_;\\;?1";
        // Characters beyond the basic plane, a skin tone and a joiner: they take several UTF-16
        // units each or combine into one sign, so cutting or converting unit by unit would spoil
        // them.
        QTest::newRow("emoji") << "Scavo 🏗️👷🏽‍♀️ ok";
        QTest::newRow("control characters") << QString("tab\there\nline\r\nend");
        // The letter takes two bytes in UTF-8, so the stored text has 200000 bytes for 100000
        // characters.
        QTest::newRow("100000 characters") << QString(100000, QChar(u'é'));
    }
    void hostileTextsAreStoredVerbatim() {
        QFETCH(QString, text);
        ComputationRow row = fullRow();
        row.description = text;
        // Doubled so that the notes differ from the three other texts and a mix-up of columns
        // would show.
        row.notes = text + text;
        row.customNote = text;
        row.sectionName = text;
        syncAwait(m_repo->insert(row));
        // The text also serves as row and project identifier, so it is used in the search
        // condition of the read below as well as in stored values.
        syncAwait(m_repo->insert(bareRow(text, text, 1)));
        const ComputationRow back = syncAwait(m_repo->getAllByProject(row.projectId)).first();
        QCOMPARE(RowSamples::differences(back, row), QStringList());
        const QList<ComputationRow> odd = syncAwait(m_repo->getAllByProject(text));
        QCOMPARE(odd.size(), 1);
        QCOMPARE(odd.first().id, text);
        SQLite::Database db = inspect();
        // Both rows are counted, which also shows that the table still exists.
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows"), 2);
    }

    // A deleted row stays in the table and keeps its identifier taken, so a plain insert fails.
    // Only the replacing insert may reuse it, and that brings the row back to life.
    void insertRefusesAnIdentifierOfADeletedRow() {
        syncAwait(m_repo->insert(bareRow("r1", "project-a", 1)));
        syncAwait(m_repo->deleteRow("r1"));
        expectFailure([&] { syncAwait(m_repo->insert(fullRow("r1"))); },
                      "Failed to insert computation row", "UNIQUE");

        syncAwait(m_repo->insertOrReplace(fullRow("r1")));
        const QList<ComputationRow> rows = syncAwait(m_repo->getAllByProject("project-a"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(RowSamples::differences(rows.first(), fullRow("r1")), QStringList());
        SQLite::Database db = inspect();
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows WHERE "
                                          "is_deleted = 0 AND deleted_at IS NULL"),
                 1);
        // One record in total: the replacement took the place of the deleted row and was not added
        // beside it.
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows"), 1);
    }

    // An update reaches a deleted row and writes its fields, but leaves the deletion mark set. The
    // query below finds the new description on a row that is still deleted.
    void updateLeavesADeletedRowDeleted() {
        syncAwait(m_repo->insert(bareRow("r1", "project-a", 1)));
        syncAwait(m_repo->deleteRow("r1"));
        syncAwait(m_repo->update(fullRow("r1")));
        // An unknown identifier is no error for update or deleteRow, and update must not create
        // the row: the total stays at one.
        syncAwait(m_repo->update(fullRow("no-such-row")));
        syncAwait(m_repo->deleteRow("no-such-row"));
        QVERIFY(syncAwait(m_repo->getAllByProject("project-a")).isEmpty());
        SQLite::Database db = inspect();
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows WHERE "
                                          "is_deleted = 1 AND description = 'Muratura in blocchi'"),
                 1);
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows"), 1);
    }

    void softDeleteStampsEachRow() {
        // All five share order number 1, so the store accepts duplicates. The inserts take no
        // reading of the clock, and the first deletion therefore gets 09:00:00.
        for (const char* id : {"r1", "r2", "r3", "r4", "keep"}) {
            syncAwait(m_repo->insert(bareRow(id, "project-a", 1)));
        }
        syncAwait(m_repo->deleteRow("r1"));
        // The batch reads the clock once per row, so its rows get 09:00:01, 09:00:02 and 09:00:03
        // and not one common stamp.
        syncAwait(m_repo->batchDeleteIds({"r2", "r3", "r4"}));
        SQLite::Database db = inspect();
        SQLite::Statement query(db, "SELECT row_id, deleted_at FROM computation_rows "
                                    "WHERE is_deleted = 1 ORDER BY row_id");
        QStringList stamps;
        while (query.executeStep()) {
            stamps.append(QString::fromStdString(query.getColumn(0).getString()) + u' ' +
                          QString::fromStdString(query.getColumn(1).getString()));
        }
        QCOMPARE(stamps, QStringList({"r1 2025-06-01T09:00:00.000", "r2 2025-06-01T09:00:01.000",
                                      "r3 2025-06-01T09:00:02.000", "r4 2025-06-01T09:00:03.000"}));
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))), QStringList({"keep:1"}));
    }

    void batchOperationsAreAllOrNothing() {
        for (int order : {1, 2, 3}) {
            syncAwait(m_repo->insert(bareRow(QString("r%1").arg(order), "project-a", order)));
        }
        QList<ComputationRow> rows = syncAwait(m_repo->getAllByProject("project-a"));
        // The first two rows carry valid changes and come before the bad one, so a batch without a
        // rollback would leave 30 and 20 behind.
        rows[0].orderNumber = 30;
        rows[1].orderNumber = 20;
        // NaN is stored as NULL, which the NOT NULL column refuses: the batch fails midway.
        rows[2].unitPrice = std::numeric_limits<double>::quiet_NaN();
        expectFailure([&] { syncAwait(m_repo->updateAll(rows)); },
                      "Failed to batch-update computation rows", "NOT NULL");
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))),
                 QStringList({"r1:1", "r2:2", "r3:3"}));

        // Without the bad row the same two changes go through. The list then reads r3, r2, r1,
        // because it follows the new numbers 3, 20 and 30.
        rows.removeLast();
        syncAwait(m_repo->updateAll(rows));
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))),
                 QStringList({"r3:3", "r2:20", "r1:30"}));
    }

    // The rows given become the live rows: a deleted one comes back whole, a live one not given
    // is marked deleted, another project is not touched; a refused row undoes the whole step.
    void replaceLiveRowsMakesTheGivenRowsTheLiveOnes() {
        for (int order : {1, 2, 3}) {
            syncAwait(m_repo->insert(bareRow(QString("r%1").arg(order), "project-a", order)));
        }
        syncAwait(m_repo->insert(bareRow("other", "project-b", 1)));
        // Differs from the stored r2 in its fields and has order number 7, so the check below can
        // tell a row written in full from one merely unmarked as deleted.
        ComputationRow restored = fullRow("r2", "project-a");
        syncAwait(m_repo->deleteRow("r2"));

        // r3 is live and takes number 1, r2 is deleted and returns, and r1 is not in the list and
        // so gets deleted. The order numbers are taken as given, not counted anew.
        syncAwait(m_repo->replaceLiveRows("project-a", {bareRow("r3", "project-a", 1), restored}));
        const QList<ComputationRow> live = syncAwait(m_repo->getAllByProject("project-a"));
        QCOMPARE(orderOf(live), QStringList({"r3:1", "r2:7"}));
        QCOMPARE(RowSamples::differences(live.last(), restored), QStringList());
        QCOMPARE(syncAwait(m_repo->getAllByProject("project-b")).size(), 1);
        {
            // The block closes this connection before the next writes begin.
            SQLite::Database db = inspect();
            QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows WHERE "
                                              "row_id = 'r1' AND is_deleted = 1 AND "
                                              "deleted_at IS NOT NULL"),
                     1);
            QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows WHERE "
                                              "row_id = 'r2' AND deleted_at IS NULL"),
                     1);
        }

        // A trigger is part of the database file, so it also fires for the repository's
        // connection. It relies on the step writing r1 with an INSERT although a deleted r1 is
        // already stored.
        inspect().exec("CREATE TRIGGER refuse BEFORE INSERT ON computation_rows "
                       "WHEN NEW.row_id = 'r1' BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // r4 comes before the refused r1, so its insert and the deletion of r2 and r3 must be
        // undone as well.
        const QList<ComputationRow> refused{bareRow("r4", "project-a", 1),
                                            bareRow("r1", "project-a", 2)};
        expectFailure([&] { syncAwait(m_repo->replaceLiveRows("project-a", refused)); },
                      "Failed to restore computation rows", "refused");
        QCOMPARE(orderOf(syncAwait(m_repo->getAllByProject("project-a"))),
                 QStringList({"r3:1", "r2:7"}));
    }

    // Whoever took a certified row for uncovered (a second copy, a restored backup), the store
    // keeps it as it was certified: its figures, its booking, its certificate and its life.
    void aCertifiedRowKeepsItsFiguresWhoeverWrites() {
        // The sample row carries certificate 42 and order number 7, and a plain insert stores both
        // as given.
        const ComputationRow certified = fullRow("m1", "project-a");
        syncAwait(m_repo->insert(certified));
        syncAwait(m_repo->insert(bareRow("b1", "project-a", 2)));
        // Gives a blank row when the identifier is not among the live ones, so a lost row shows up
        // as differences.
        const auto stored = [this](const QString& id) {
            for (const ComputationRow& row : syncAwait(m_repo->getAllByProject("project-a"))) {
                if (row.id == id) {
                    return row;
                }
            }
            return ComputationRow{};
        };
        // Sorted as text, so the result does not depend on the order in which the rows are read.
        const auto liveOrder = [this] {
            QStringList order = orderOf(syncAwait(m_repo->getAllByProject("project-a")));
            order.sort();
            return order;
        };
        // True when the write is refused because of certificate 42, false when it goes through or
        // names another certificate. An exception of another type is not caught here.
        const auto refusedBy42 = [](const std::function<void()>& write) {
            try {
                write();
            } catch (const CertifiedRowException& refused) {
                return refused.salId() == 42;
            }
            return false;
        };

        // As a copy that never saw the certificate writes it: notes, zone and section go
        // through; the booking and the certificate stay.
        ComputationRow stale = certified;
        stale.salId.reset();
        stale.isAccounting = false;
        stale.measurementDate.reset();
        stale.notes = QStringLiteral("checked on site");
        stale.zoneName = QStringLiteral("Kitchen");
        stale.sectionName = QStringLiteral("Masonry");
        // Goes through although the copy lacks the certificate, since its figures equal the stored
        // ones.
        syncAwait(m_repo->update(stale));
        // The certified row with just the three free texts changed; booking and certificate are
        // those of the first insert.
        ComputationRow expected = certified;
        expected.notes = stale.notes;
        expected.zoneName = stale.zoneName;
        expected.sectionName = stale.sectionName;
        QCOMPARE(RowSamples::differences(stored("m1"), expected), QStringList());

        // Each edit changes a single field, so every one of them must be enough for a refusal.
        // Description and category count among the protected figures, just like the measures, the
        // unit and the price.
        const QList<std::function<void(ComputationRow&)>> figureEdits{
            [](ComputationRow& r) { r.description += QStringLiteral(" (corrected)"); },
            [](ComputationRow& r) { r.length = 9.0; },
            [](ComputationRow& r) { r.width.reset(); },
            [](ComputationRow& r) { r.height = 0.5; },
            [](ComputationRow& r) { r.multiplier = 3.0; },
            [](ComputationRow& r) { r.calcMode = CalcMode::area; },
            [](ComputationRow& r) { r.manualQuantity = 40.0; },
            [](ComputationRow& r) { r.unitType = UnitType::kg; },
            [](ComputationRow& r) { r.unitPrice = 1.0; },
            [](ComputationRow& r) { r.category = CategoryType::customNote; },
        };
        for (const auto& edit : figureEdits) {
            // Starts from the copy that was accepted above, so the edit is the one reason left for
            // a refusal.
            ComputationRow edited = stale;
            edit(edited);
            QVERIFY(refusedBy42([&] { syncAwait(m_repo->update(edited)); }));
            // In a batch, the rows beside it are not written either.
            ComputationRow other = bareRow("b1", "project-a", 2);
            other.notes = QStringLiteral("batch");
            // The harmless row stands first, so its note may already be written when the refusal
            // comes and has to be undone.
            QVERIFY(refusedBy42([&] { syncAwait(m_repo->updateAll({other, edited})); }));
            QCOMPARE(stored("b1").notes, QString());
        }
        QCOMPARE(RowSamples::differences(stored("m1"), expected), QStringList());

        QVERIFY(refusedBy42([&] { syncAwait(m_repo->deleteRow("m1")); }));
        // b1 alone could be deleted; in one batch with the certified row it has to stay.
        QVERIFY(refusedBy42([&] { syncAwait(m_repo->batchDeleteIds({"b1", "m1"})); }));
        QCOMPARE(liveOrder(), QStringList({"b1:2", "m1:7"}));

        // An undo written back from rows read before the closing neither deletes the row nor
        // gives it other figures; with its figures as stored it goes through and keeps them.
        QVERIFY(refusedBy42([&] { syncAwait(m_repo->replaceLiveRows("project-a", {})); }));
        ComputationRow before = stale;
        // One changed figure is enough to have the row refused, even though it is present in the
        // list.
        before.manualQuantity = 4.0;
        QVERIFY(refusedBy42([&] { syncAwait(m_repo->replaceLiveRows("project-a", {before})); }));
        QCOMPARE(liveOrder(), QStringList({"b1:2", "m1:7"}));
        // Accepted because the figures match the stored ones. b1 is not in the list and is
        // deleted, while m1 keeps the booking and certificate that the given row lacks.
        syncAwait(m_repo->replaceLiveRows("project-a", {stale}));
        QCOMPARE(liveOrder(), QStringList({"m1:7"}));
        QCOMPARE(RowSamples::differences(stored("m1"), expected), QStringList());
    }

    // SQLite would keep an infinity in quantity and total, and turn NaN into NULL (refused by
    // a NOT NULL column, kept silently by a nullable one). Every write that brings a row
    // refuses it with the same message and leaves the store as it was.
    void rowsWithNumbersThatAreNotFiniteAreRefused_data() {
        QTest::addColumn<ComputationRow>("row");
        const double inf = std::numeric_limits<double>::infinity();
        const ComputationRow base = fullRow("r2");
        QTest::newRow("price 1e999") << base.copyWith({.unitPrice = inf});
        QTest::newRow("length -1e999") << base.copyWith({.length = -inf});
        // Width is an optional value, so a NaN turned into NULL would later read back as no width
        // at all.
        QTest::newRow("width NaN") << base.copyWith({.width = std::nan("")});
        QTest::newRow("multiplier") << base.copyWith({.multiplier = inf});
        QTest::newRow("manual quantity") << base.copyWith({.manualQuantity = inf});
        // Both sides are finite, but their product of 1e616 is beyond the largest double, about
        // 1.8e308, and becomes infinite. Checking the given numbers alone would miss it.
        QTest::newRow("1e308 x 1e308 overflows the quantity") << base.copyWith(
            {.length = 1e308, .width = 1e308, .manualQuantity = 0.0, .calcMode = CalcMode::area});
        // Here the quantity of 1e200 is still finite; 1e200 times the price of 1e200 gives 1e400,
        // so the overflow shows only in the total.
        QTest::newRow("finite quantity x finite price overflows the total")
            << base.copyWith({.unitPrice = 1e200, .manualQuantity = 1e200});
    }
    void rowsWithNumbersThatAreNotFiniteAreRefused() {
        QFETCH(ComputationRow, row);
        const ComputationRow kept = fullRow("r1");
        syncAwait(m_repo->insert(kept));
        // The same bad numbers under the identifier of the stored row, so that the update is aimed
        // at a row that exists.
        ComputationRow overKept = row;
        overKept.id = kept.id;
        const QList<std::pair<QString, std::function<void()>>> writes{
            {"insert", [&] { syncAwait(m_repo->insert(row)); }},
            {"insertAtNextOrderNumber", [&] { syncAwait(m_repo->insertAtNextOrderNumber(row)); }},
            {"insertAtOrderNumber", [&] { syncAwait(m_repo->insertAtOrderNumber(row)); }},
            {"insertAll, after a good row",
             [&] {
                 // The good row comes first, so the count at the end also shows that it was not
                 // kept on its own.
                 syncAwait(m_repo->insertAllAtNextOrderNumber({fullRow("r3"), row}));
             }},
            {"insertOrReplace", [&] { syncAwait(m_repo->insertOrReplace(row)); }},
            {"update of the stored row", [&] { syncAwait(m_repo->update(overKept)); }},
        };
        for (const auto& [name, write] : writes) {
            try {
                write();
                QFAIL(qPrintable(name + QStringLiteral(" was not refused")));
            } catch (const AppDatabaseException& e) {
                // The name of the write goes into the failure text because all the writes share
                // this one check.
                QVERIFY2(e.message() == QStringLiteral("The value is too large"),
                         qPrintable(name + QStringLiteral(": ") + e.toString()));
            }
        }

        const QList<ComputationRow> stored = syncAwait(m_repo->getAllByProject(kept.projectId));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(RowSamples::differences(stored.first(), kept), QStringList());
        SQLite::Database db = inspect();
        // Counts deleted records too, which the list read above would not show.
        QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM computation_rows"), 1);
    }

    // SQLite keeps a text that it cannot convert even in a numeric column, so such a value can be
    // stored. The read must fail and name the column instead of passing the text off as a number.
    void storedRecordOfTheWrongKindFailsTheRead() {
        syncAwait(m_repo->insert(bareRow("r1", "project-a", 1)));
        {
            // The block closes the second connection before the repository reads.
            SQLite::Database db = inspect();
            db.exec("UPDATE computation_rows SET multiplier = 'abc'");
        }
        expectFailure([&] { syncAwait(m_repo->getAllByProject("project-a")); },
                      "Failed to load computation rows", "multiplier");
    }

    // Without a documents folder the store cannot open: every operation reports its own message
    // with the opening failure as its cause.
    void everyOperationReportsItsOwnFailure() {
        // Both folder paths are empty, so there is no place for the database file.
        DatabaseHelper broken(std::make_shared<FixedAppFolders>(QString(), QString()));
        ComputationRowRepositoryImpl repo(broken);
        const QString cause = QStringLiteral("Failed to initialize database");
        const ComputationRow row = fullRow();
        // Pairs each expected message with its operation. The four ways to insert share one
        // message, as do the two batch updates; the cause is the same throughout.
        const QList<std::pair<QString, std::function<void()>>> operations{
            {"Failed to load computation rows", [&] { syncAwait(repo.getAllByProject("p")); }},
            {"Failed to insert computation row", [&] { syncAwait(repo.insert(row)); }},
            {"Failed to insert computation row",
             [&] { syncAwait(repo.insertAtNextOrderNumber(row)); }},
            {"Failed to insert computation row", [&] { syncAwait(repo.insertAtOrderNumber(row)); }},
            {"Failed to insert computation row", [&] { syncAwait(repo.insertOrReplace(row)); }},
            {"Failed to update computation row", [&] { syncAwait(repo.update(row)); }},
            {"Failed to delete computation row", [&] { syncAwait(repo.deleteRow("r")); }},
            {"Failed to get next order number", [&] { syncAwait(repo.getNextOrderNumber("p")); }},
            {"Failed to batch-update computation rows", [&] { syncAwait(repo.updateAll({row})); }},
            {"Failed to batch-update computation rows",
             [&] { syncAwait(repo.updateOrderNumbers({"r"})); }},
            {"Failed to batch delete rows", [&] { syncAwait(repo.batchDeleteIds({"r"})); }},
            {"Failed to restore computation rows",
             [&] { syncAwait(repo.replaceLiveRows("p", {row})); }},
        };
        // Later operations run on the same helper whose opening has already failed, so the failure
        // must be reported anew each time.
        for (const auto& [message, operation] : operations) {
            expectFailure(operation, message, cause);
        }
        // An empty batch delete has nothing to do and does not reach the store at all.
        syncAwait(repo.batchDeleteIds({}));
    }
};

QTEST_GUILESS_MAIN(TestComputationRowRepository)
#include "tst_computation_row_repository.moc"
