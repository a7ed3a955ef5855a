/*
 * Runs the use cases for computation rows through the real repository onto a database in a
 * temporary folder. Rows are mostly planted through the repository, changed through a use case and
 * read back through either one. Where the stored columns matter more than the returned rows, a
 * second connection reads the database file directly. A last test uses a helper that cannot open
 * its database, to follow a failure up to the caller.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/usecases/computation/add_computation_row.h"
#include "domain/usecases/computation/delete_computation_row.h"
#include "domain/usecases/computation/get_all_computation_rows.h"
#include "domain/usecases/computation/reorder_computation_rows.h"
#include "domain/usecases/computation/update_computation_row.h"
#include "support/computation_row_samples.h"
#include "support/sqlite_inspect.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QUuid>
#include <QtTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using RowSamples::bareRow;
using RowSamples::orderOf;

namespace {} // namespace

class TestComputationRowUseCases : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // The repository is built on this helper, so the helper has to outlive it.
    std::unique_ptr<DatabaseHelper> m_db;
    std::shared_ptr<ComputationRowRepository> m_repo;

private slots:
    // QTest calls this before each test function, so row ids and order numbers can be reused
    // between tests.
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_repo = std::make_shared<ComputationRowRepositoryImpl>(*m_db);
    }
    // Releases in the reverse order of init: the repository before the helper it was given, and
    // the helper before the folder holding its database. QTest calls it after a failed test as
    // well.
    void cleanup() {
        m_repo.reset();
        m_db.reset();
        m_folder.reset();
    }

    // Only some fields are given; the id, the order number and the remaining values have to come
    // from the use case. The returned row and the stored one are both compared with the same
    // expectation.
    void addStoresANewRowWithTheDefaults() {
        AddComputationRow add(m_repo);
        const ComputationRow row = syncAwait(add.call({.projectId = "project-a",
                                                       .description = "Intonaco",
                                                       .category = CategoryType::demolition,
                                                       .unitPrice = 12.5,
                                                       .customNote = "B",
                                                       .length = 4.0,
                                                       .width = 2.5,
                                                       .categoryLocked = true,
                                                       .unitType = UnitType::ml}));
        QVERIFY(!QUuid::fromString(row.id).isNull());
        // Version 4 is the random kind, so ids are not derived from the row's content.
        QCOMPARE(QUuid::fromString(row.id).version(), QUuid::Random);
        // Numbering starts at 1 in a project without rows.
        QCOMPARE(row.orderNumber, 1);

        ComputationRow expected{.id = row.id,
                                .projectId = "project-a",
                                .orderNumber = 1,
                                .description = "Intonaco",
                                .category = CategoryType::demolition,
                                .customNote = "B",
                                .length = 4.0,
                                .width = 2.5,
                                .unitPrice = 12.5,
                                .categoryLocked = true,
                                .unitType = UnitType::ml};
        // The helper returns the differences it finds, so an empty list means a match and a
        // failure shows what differs.
        QCOMPARE(RowSamples::differences(row, expected), QStringList());
        const QList<ComputationRow> stored =
            syncAwait(GetAllComputationRows(m_repo).call("project-a"));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(RowSamples::differences(stored.first(), expected), QStringList());

        // Reads columns that the comparisons above do not check, such as the computed quantity and
        // total.
        SQLite::Database db(m_db->databasePath().toStdString());
        SQLite::Statement query(db, "SELECT multiplier, calc_mode, row_unit_type, quantity, total, "
                                    "labor_percent + material_percent + equipment_percent + "
                                    "overhead_percent FROM computation_rows");
        QVERIFY(query.executeStep());
        QCOMPARE(query.getColumn(0).getDouble(), 1.0);
        QCOMPARE(query.getColumn(1).getString(), std::string("volume"));
        QCOMPARE(query.getColumn(2).getString(), std::string("ml"));
        // The quantity is 4.0 × 2.5 = 10, so the height that was not given does not turn the
        // product into zero. The total below is 10 × 12.5 = 125.
        QCOMPARE(query.getColumn(3).getDouble(), 10.0);
        QCOMPARE(query.getColumn(4).getDouble(), 125.0);
        QCOMPARE(query.getColumn(5).getDouble(), 0.0);
    }

    // The calls are all started before one is awaited. If finding the highest number and inserting
    // the row were separate steps, several calls could read 3 and all take 4.
    void additionsStartedTogetherGetTheirOwnNumbers() {
        syncAwait(m_repo->insert(bareRow("old", "project-a", 3)));
        AddComputationRow add(m_repo);
        std::vector<QCoro::Task<ComputationRow>> running;
        for (int i = 0; i < 5; ++i) {
            // A QCoro task starts running when it is called, so the additions overlap here instead
            // of waiting for the loop below.
            running.push_back(add.call({.projectId = "project-a", .description = "x"}));
        }
        QList<int> numbers;
        for (auto& task : running) {
            // Awaited in the order they were started, so the list also shows that numbers are
            // handed out in that order, following on from 3.
            numbers.append(syncAwait(std::move(task)).orderNumber);
        }
        QCOMPARE(numbers, QList<int>({4, 5, 6, 7, 8}));
    }

    // The sheet reads as the surveyor left it, whatever the categories: by number.
    void getAllGivesTheStoredOrder() {
        // Categories alternate on purpose, as grouping by category would bring d2 and d4 together.
        syncAwait(m_repo->insert(bareRow("n1", "project-a", 1, CategoryType::newConstruction)));
        syncAwait(m_repo->insert(bareRow("d2", "project-a", 2, CategoryType::demolition)));
        syncAwait(m_repo->insert(bareRow("c3", "project-a", 3, CategoryType::customNote)));
        syncAwait(m_repo->insert(bareRow("d4", "project-a", 4, CategoryType::demolition)));
        QCOMPARE(orderOf(syncAwait(GetAllComputationRows(m_repo).call("project-a"))),
                 QStringList({"n1:1", "d2:2", "c3:3", "d4:4"}));
        // A project without rows gives an empty list and not a failure.
        QVERIFY(syncAwait(GetAllComputationRows(m_repo).call("empty")).isEmpty());
    }

    // Only the numbers are stored: values the given rows carry that the store no longer holds
    // (a price converted since, say) never come back, and a deleted row stays as it was.
    void reorderNumbersTheGivenListOnly() {
        syncAwait(m_repo->insert(bareRow("a", "project-a", 5)));
        syncAwait(m_repo->insert(bareRow("b", "project-a", 2)));
        syncAwait(m_repo->insert(bareRow("gone", "project-a", 7)));
        syncAwait(m_repo->insert(bareRow("untouched", "project-a", 9)));
        // The row is only hidden: getAllByProject leaves it out afterwards, but the direct query
        // at the end still finds it in the table.
        syncAwait(m_repo->deleteRow("gone"));
        // Has the id of a stored row but another price and description, as a caller with an
        // outdated copy would send it.
        ComputationRow stale = bareRow("a", "project-a", 5);
        stale.unitPrice = 99.0;
        stale.description = "Stale";
        const QList<ComputationRow> given{stale, bareRow("gone", "project-a", 7),
                                          bareRow("b", "project-a", 2)};
        const QList<ComputationRow> result = syncAwait(ReorderComputationRows(m_repo).call(given));
        // Numbers follow the position in the given list, starting at 1, and the deleted row is
        // counted like the others.
        QCOMPARE(orderOf(result), QStringList({"a:1", "gone:2", "b:3"}));
        const QList<ComputationRow> live = syncAwait(m_repo->getAllByProject("project-a"));
        // The stored numbers keep the gap at 2 left by the deleted row, and the row missing from
        // the given list stays at 9.
        QCOMPARE(orderOf(live), QStringList({"a:1", "b:3", "untouched:9"}));
        QCOMPARE(live.first().unitPrice, 0.0);
        QCOMPARE(live.first().description, QStringLiteral("Row a"));
        SQLite::Database db(m_db->databasePath().toStdString());
        // The returned list says 2 for this row while the table still says 7, so the result is not
        // a copy of what was stored.
        QCOMPARE(db.execAndGet("SELECT order_number FROM computation_rows WHERE row_id = 'gone'")
                     .getInt(),
                 7);
    }

    void updateAndDeletePassThrough() {
        ComputationRow row = bareRow("r1", "project-a", 1);
        syncAwait(m_repo->insert(row));
        // copyWith changes just the named fields, so the comparison below also covers the fields
        // the update should leave alone.
        row = row.copyWith({.manualQuantity = 3.0, .notes = "rivisto"});
        syncAwait(UpdateComputationRow(m_repo).call(row));
        QCOMPARE(
            RowSamples::differences(syncAwait(m_repo->getAllByProject("project-a")).first(), row),
            QStringList());
        syncAwait(DeleteComputationRow(m_repo).call("r1"));
        QVERIFY(syncAwait(GetAllComputationRows(m_repo).call("project-a")).isEmpty());
    }

    // Building the helper without folder paths does not fail yet; the error comes when a call
    // first needs the database. The insert's message wraps the cause, so the text shows both
    // levels.
    void storeFailuresReachTheCallerUnchanged() {
        DatabaseHelper broken(std::make_shared<FixedAppFolders>(QString(), QString()));
        auto repo = std::make_shared<ComputationRowRepositoryImpl>(broken);
        // Caught by hand because the message is examined, which the exception macro used below
        // does not do.
        try {
            syncAwait(AddComputationRow(repo).call({.projectId = "p", .description = "x"}));
            QFAIL("no failure was raised");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to insert computation row");
            // Only the start is compared, since what follows describes the underlying cause in
            // more detail.
            QVERIFY(e.toString().startsWith(
                "AppException: Failed to insert computation row (AppException: Failed to "
                "initialize database"));
        }
        QVERIFY_THROWS_EXCEPTION(AppDatabaseException, syncAwait(ReorderComputationRows(repo).call(
                                                           {bareRow("a", "p", 1)})));
    }
};

QTEST_GUILESS_MAIN(TestComputationRowUseCases)
#include "tst_computation_row_use_cases.moc"
