/*
 * Runs DatabaseHelper against real SQLite files in scratch folders: creation, refusal of bad
 * files, locking and recovery. Work goes to helper.run() as a function that receives the open
 * connection on another thread, and syncAwait brings its result or failure back to the test. The
 * file is opened by the first run(), so a test can put a file in place beforehand, and
 * openFailure() forces the opening with work that does nothing. The lock tests put two helpers on
 * one file and keep a write open in the first through HeldWrite, which they release before using
 * the first helper again.
 */
#include "core/errors/app_exceptions.h"
#include "data/database/database_helper.h"
#include "data/database/default_catalog_seed.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "support/computation_row_samples.h"
#include "support/sqlite_inspect.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <qcoro/qcorotask.h>

#include <SQLiteCpp/Statement.h>
#include <chrono>
#include <optional>
#include <unistd.h>

using SqliteInspect::Column;

namespace {

// The schema a new file must have, column for column, written out independently of the code
// that creates it.
const QMap<QString, QStringList>& expectedSchema() {
    // A QMap iterates in key order, so its keys also serve as the expected, sorted list of table
    // names. The columns keep the order written here, and that order is compared too.
    static const QMap<QString, QStringList> schema{
        {"project_config",
         {"project_id TEXT PK",
          "user_id TEXT NOT NULL DEFAULT ''",
          "country TEXT NOT NULL DEFAULT ''",
          "city TEXT NOT NULL DEFAULT ''",
          "municipality TEXT NOT NULL DEFAULT ''",
          "project_date TEXT NOT NULL DEFAULT ''",
          "client_type TEXT NOT NULL DEFAULT 'physical'",
          "client_name TEXT NOT NULL DEFAULT ''",
          "client_surname TEXT",
          "company_name TEXT",
          "rccm_client TEXT",
          "technician_name TEXT NOT NULL DEFAULT ''",
          "technician_surname TEXT",
          "technician_title TEXT NOT NULL DEFAULT ''",
          "technician_rccm TEXT NOT NULL DEFAULT ''",
          "currency TEXT NOT NULL DEFAULT 'EUR'",
          "language TEXT NOT NULL DEFAULT 'fr'",
          "hourly_rate REAL NOT NULL DEFAULT 0.0",
          "k_sg REAL NOT NULL DEFAULT 0.0",
          "k_ui REAL NOT NULL DEFAULT 0.0",
          "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL",
          "is_deleted INTEGER NOT NULL DEFAULT 0",
          "deleted_at TEXT"}},
        {"item_catalogs",
         {"catalog_id TEXT PK", "catalog_name TEXT NOT NULL DEFAULT ''",
          "catalog_description TEXT NOT NULL DEFAULT ''", "is_preloaded INTEGER NOT NULL DEFAULT 0",
          "created_at TEXT NOT NULL", "updated_at TEXT NOT NULL"}},
        {"price_list_items",
         {"item_id TEXT PK", "catalog_id TEXT NOT NULL DEFAULT ''",
          "item_name TEXT NOT NULL DEFAULT ''", "description TEXT NOT NULL DEFAULT ''",
          "unit_price REAL NOT NULL DEFAULT 0.0", "unit_type TEXT NOT NULL DEFAULT 'm2'",
          "item_category TEXT NOT NULL DEFAULT 'other'", "labor_percent REAL NOT NULL DEFAULT 0.0",
          "material_percent REAL NOT NULL DEFAULT 0.0",
          "equipment_percent REAL NOT NULL DEFAULT 0.0",
          "overhead_percent REAL NOT NULL DEFAULT 0.0", "rental_type TEXT NOT NULL DEFAULT 'none'",
          "is_safety INTEGER NOT NULL DEFAULT 0"}},
        {"computation_rows",
         {"row_id TEXT PK",
          "project_id TEXT NOT NULL",
          "order_number INTEGER NOT NULL DEFAULT 0",
          "description TEXT NOT NULL DEFAULT ''",
          "category TEXT NOT NULL DEFAULT 'custom_note'",
          "custom_note TEXT",
          "multiplier REAL NOT NULL DEFAULT 1.0",
          "length REAL",
          "width REAL",
          "height REAL",
          "quantity REAL NOT NULL DEFAULT 0.0",
          "unit_price REAL NOT NULL DEFAULT 0.0",
          "total REAL NOT NULL DEFAULT 0.0",
          "category_locked INTEGER NOT NULL DEFAULT 0",
          "section_name TEXT NOT NULL DEFAULT ''",
          "manual_quantity REAL",
          "row_unit_type TEXT NOT NULL DEFAULT 'm2'",
          "row_zone_id TEXT NOT NULL DEFAULT ''",
          "row_zone_name TEXT NOT NULL DEFAULT ''",
          "calc_mode TEXT NOT NULL DEFAULT 'volume'",
          "notes TEXT NOT NULL DEFAULT ''",
          "is_accounting INTEGER NOT NULL DEFAULT 0",
          "measurement_date TEXT",
          "sal_id INTEGER",
          "is_extra INTEGER NOT NULL DEFAULT 0",
          "labor_percent REAL NOT NULL DEFAULT 0.0",
          "material_percent REAL NOT NULL DEFAULT 0.0",
          "equipment_percent REAL NOT NULL DEFAULT 0.0",
          "overhead_percent REAL NOT NULL DEFAULT 0.0",
          "rental_type TEXT NOT NULL DEFAULT 'none'",
          "is_safety INTEGER NOT NULL DEFAULT 0",
          "price_list_item_id TEXT",
          "is_deleted INTEGER NOT NULL DEFAULT 0",
          "deleted_at TEXT"}},
        {"config_drafts",
         {"draft_id TEXT PK",
          "user_id TEXT NOT NULL DEFAULT ''",
          "status TEXT NOT NULL DEFAULT 'pending'",
          "last_step TEXT NOT NULL DEFAULT 'config'",
          "country TEXT NOT NULL DEFAULT ''",
          "city TEXT NOT NULL DEFAULT ''",
          "municipality TEXT NOT NULL DEFAULT ''",
          "project_date TEXT NOT NULL DEFAULT ''",
          "client_type TEXT NOT NULL DEFAULT 'physical'",
          "client_name TEXT NOT NULL DEFAULT ''",
          "client_surname TEXT",
          "company_name TEXT",
          "rccm_client TEXT",
          "technician_name TEXT NOT NULL DEFAULT ''",
          "technician_surname TEXT",
          "technician_title TEXT NOT NULL DEFAULT ''",
          "technician_rccm TEXT NOT NULL DEFAULT ''",
          "currency TEXT NOT NULL DEFAULT 'EUR'",
          "language TEXT NOT NULL DEFAULT 'fr'",
          "hourly_rate REAL NOT NULL DEFAULT 0.0",
          "k_sg REAL NOT NULL DEFAULT 0.0",
          "k_ui REAL NOT NULL DEFAULT 0.0",
          "created_at TEXT NOT NULL",
          "updated_at TEXT NOT NULL",
          "completed_at TEXT",
          "is_deleted INTEGER NOT NULL DEFAULT 0",
          "deleted_at TEXT"}},
        {"project_templates",
         {"template_id TEXT PK", "template_name TEXT NOT NULL", "template_data TEXT NOT NULL",
          "created_at TEXT NOT NULL DEFAULT ''"}},
        {"zones",
         {"zone_id TEXT PK", "project_id TEXT NOT NULL", "name TEXT NOT NULL DEFAULT ''",
          "floor TEXT NOT NULL DEFAULT ''", "description TEXT NOT NULL DEFAULT ''",
          "created_at TEXT NOT NULL DEFAULT ''"}},
        {"row_photos",
         {"photo_id TEXT PK", "row_id TEXT NOT NULL", "file_path TEXT NOT NULL DEFAULT ''",
          "caption TEXT NOT NULL DEFAULT ''", "timestamp TEXT NOT NULL DEFAULT ''"}},
        {"item_usage",
         {"item_id TEXT PK", "usage_count INTEGER NOT NULL DEFAULT 0",
          "last_used TEXT NOT NULL DEFAULT ''"}},
        {"sal_records",
         {"id INTEGER PK", "project_id TEXT NOT NULL", "sal_number INTEGER NOT NULL DEFAULT 0",
          "period_start TEXT NOT NULL DEFAULT ''", "period_end TEXT NOT NULL DEFAULT ''",
          "closed_at TEXT NOT NULL DEFAULT ''", "previous_amount REAL NOT NULL DEFAULT 0.0",
          "current_amount REAL NOT NULL DEFAULT 0.0", "total_amount REAL NOT NULL DEFAULT 0.0",
          "withholding_percent REAL NOT NULL DEFAULT 0.0",
          "withholding_amount REAL NOT NULL DEFAULT 0.0", "net_payable REAL NOT NULL DEFAULT 0.0",
          "discount_percent REAL NOT NULL DEFAULT 0.0", "row_count INTEGER NOT NULL DEFAULT 0",
          "is_signed INTEGER NOT NULL DEFAULT 0", "notes TEXT NOT NULL DEFAULT ''"}},
        {"variant_records",
         {"id TEXT PK", "project_id TEXT NOT NULL", "description TEXT NOT NULL DEFAULT ''",
          "baseline_quantity REAL NOT NULL DEFAULT 0.0",
          "approved_quantity REAL NOT NULL DEFAULT 0.0", "unit_price REAL NOT NULL DEFAULT 0.0",
          "is_new_price INTEGER NOT NULL DEFAULT 0", "justification_note TEXT NOT NULL DEFAULT ''",
          "justification_doc_path TEXT", "price_reference TEXT NOT NULL DEFAULT ''",
          "approved_at TEXT", "approved_by TEXT NOT NULL DEFAULT ''"}},
    };
    return schema;
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller that
// needs contents has to check for them.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    // The documents folder may not exist yet when a test puts a file there before the helper's
    // first opening.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file at version 0 written by a plain connection, as another program would leave it.
QByteArray plainFile(const TestFolder& scratch, const QString& name, const char* sql) {
    const QString path = scratch.filePath(name);
    {
        // The inner scope closes the connection before the file is read, so the bytes returned are
        // those of a finished database.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                            20000);
        db.exec(sql);
    }
    return readAll(path);
}

// A write held on the file by another helper, as a second window of the application holds one,
// until release().
class HeldWrite {
public:
    // The work runs on the holder's thread and stops in the middle of its transaction, so the lock
    // stays in place while the test goes on. The begin text is only read before the constructor
    // returns.
    HeldWrite(DatabaseHelper& holder, const char* begin) {
        auto work = [this, begin](SQLite::Database& db) {
            db.exec(begin);
            // The held row takes order number 1, so a row added after it has to get number 2.
            db.exec("INSERT INTO computation_rows (row_id, project_id, order_number) "
                    "VALUES ('held', 'p', 1)");
            // Signalled only after the insert, so the lock is surely taken when the constructor
            // returns.
            m_holding.release();
            // Blocks the holder's thread with the transaction open until release() lets it commit.
            m_released.acquire();
            db.exec("COMMIT");
        };
        m_task.emplace(holder.run(std::move(work)));
        // Without this wait the test could reach the second helper before the lock exists, and the
        // second write would simply go through.
        m_holding.acquire();
    }
    // A test that fails early must not leave the holder's thread waiting for ever.
    ~HeldWrite() {
        // release() empties the task, so a test that already released the write does not do so
        // twice.
        if (m_task) {
            release();
        }
    }
    // The running work keeps this object's address and uses its semaphores, so the object cannot
    // be copied.
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    // Lets the held transaction commit and returns only when that is done, so the caller can count
    // on the lock being gone. May be called once; after that the task is empty.
    void release() {
        m_released.release();
        // The task is moved out and the member cleared before the wait, so the destructor sees
        // nothing left to release even if the wait throws.
        QCoro::Task<> task = std::move(*m_task);
        m_task.reset();
        syncAwait(std::move(task));
    }

private:
    // Given by the worker once its write is in place, taken by the constructor.
    QSemaphore m_holding;
    // Given by release(), taken by the worker just before its commit.
    QSemaphore m_released;
    // Holds the running work; empty means that the write has been released.
    std::optional<QCoro::Task<>> m_task;
};

// Two helpers on one file, as two windows of the application have; the second has its own
// busy timeout and a row store.
struct TwoWindows {
    // The second helper's timeout decides what a test sees: a long one makes it wait for the lock,
    // a short one makes it give up.
    explicit TwoWindows(std::chrono::milliseconds secondTimeout)
        : second(folder.folders(), systemClock(), secondTimeout) {}

    // Declared first because both helpers are built from it; members are destroyed in reverse
    // order, so the folder also outlives them.
    TestFolder folder;
    DatabaseHelper first{folder.folders()};
    DatabaseHelper second;
    ComputationRowRepositoryImpl rows{second};
};

// The locks the first window holds: a write, which the second one's opening reads past, and the
// whole file, as while it creates or upgrades the store, which stops even that opening.
void addHeldLocks() {
    QTest::addColumn<QByteArray>("begin");
    // Tells whether the second helper already fails while opening the file or only later, at its
    // own write.
    QTest::addColumn<bool>("heldAtOpening");
    QTest::newRow("write held") << QByteArray("BEGIN IMMEDIATE") << false;
    QTest::newRow("file held exclusively") << QByteArray("BEGIN EXCLUSIVE") << true;
}

// Sorted by order number, so comparing the list checks the numbering as well as which rows were
// stored.
QStringList storedRowIds(DatabaseHelper& helper) {
    return syncAwait(helper.run([](SQLite::Database& db) {
        QStringList ids;
        SQLite::Statement select(db, "SELECT row_id FROM computation_rows ORDER BY order_number");
        while (select.executeStep()) {
            ids << QString::fromStdString(select.getColumn(0).getString());
        }
        return ids;
    }));
}

// Opens the file through the helper and gives the failure it raised, if any.
std::optional<AppDatabaseException> openFailure(DatabaseHelper& helper) {
    try {
        // The work itself does nothing, so a failure caught here comes from the opening. An
        // exception of another type is not caught and fails the test.
        syncAwait(helper.run([](SQLite::Database&) {}));
    } catch (const AppDatabaseException& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

class TestDatabaseHelper : public QObject {
    Q_OBJECT

private slots:
    void newFileHasTheWholeSchemaAndSeed() {
        TestFolder folder; // its documents folder does not exist yet
        DatabaseHelper helper(folder.folders());
        // Building the helper touches nothing on disk; the folder and the file appear with the
        // first run().
        QVERIFY(!QDir(folder.folders()->documentsPath()).exists());

        syncAwait(helper.run([](SQLite::Database& db) {
            QCOMPARE(SqliteInspect::userVersion(db), 17);
            // Compares the full list of names, so an extra table fails the test just as a missing
            // one does.
            QCOMPARE(SqliteInspect::tables(db),
                     QStringList(expectedSchema().keyBegin(), expectedSchema().keyEnd()));
            QCOMPARE(SqliteInspect::indexes(db),
                     (QStringList{"idx_computation_project", "idx_computation_project_figures",
                                  "idx_computation_project_order", "idx_price_list_catalog"}));
            for (auto it = expectedSchema().begin(); it != expectedSchema().end(); ++it) {
                QStringList actual;
                // Each column is described as one line with its type, key, null rule and default,
                // so a change to one of these shows as a differing text.
                for (const Column& column : SqliteInspect::columns(db, it.key())) {
                    actual << column.describe();
                }
                QCOMPARE(actual, it.value());
            }
        }));
        QVERIFY(QFile::exists(helper.databasePath()));
        QCOMPARE(QFileInfo(helper.databasePath()).fileName(), u"quillbrook.db");
    }

    // A file of the current version made before the project lists' figures had an index of
    // their own gets it at its next opening, and the figures are read from that index alone.
    void aFileWithoutTheFiguresIndexGetsIt() {
        TestFolder folder;
        {
            // The first helper creates a complete file, loses the index and is closed at the end
            // of the scope; only then does the second one open the file.
            DatabaseHelper helper(folder.folders());
            syncAwait(helper.run([](SQLite::Database& db) {
                db.exec("DROP INDEX idx_computation_project_figures");
            }));
        }
        DatabaseHelper helper(folder.folders());
        syncAwait(helper.run([](SQLite::Database& db) {
            // The index is restored without a new version number, so the version alone cannot tell
            // whether a file has it.
            QCOMPARE(SqliteInspect::userVersion(db), 17);
            QVERIFY(SqliteInspect::indexes(db).contains(u"idx_computation_project_figures"));
            // Asks SQLite how it would run the query instead of running it, so the check needs no
            // rows.
            SQLite::Statement plan(db, "EXPLAIN QUERY PLAN SELECT project_id, COUNT(*), "
                                       "SUM(total) FROM computation_rows WHERE is_deleted = 0 "
                                       "AND project_id IN ('a', 'b') GROUP BY project_id");
            QStringList steps;
            while (plan.executeStep()) {
                steps << QString::fromStdString(plan.getColumn("detail").getString());
            }
            // SQLite writes COVERING INDEX in its plan when the index holds every column the query
            // needs and the table itself is not read.
            QVERIFY2(steps.join(u' ').contains(u"COVERING INDEX idx_computation_project_figures"),
                     qPrintable(steps.join(u"; "_qs)));
        }));
    }

    void seedMatchesTheDefaultCatalogue() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders());
        syncAwait(helper.run([](SQLite::Database& db) {
            // The comparison of the two dates is a column of its own, which gives 1 when the
            // catalogue carries the same time for both.
            SQLite::Statement catalog(db, "SELECT catalog_name, catalog_description, "
                                          "is_preloaded, created_at = updated_at FROM "
                                          "item_catalogs");
            QVERIFY(catalog.executeStep());
            QCOMPARE(QString::fromStdString(catalog.getColumn(0).getString()),
                     u"Catalogue Standard BTP");
            QCOMPARE(QString::fromStdString(catalog.getColumn(1).getString()),
                     u"Catalogue par défaut avec les articles courants de construction.");
            QCOMPARE(catalog.getColumn(2).getInt(), 1);
            QCOMPARE(catalog.getColumn(3).getInt(), 1);
            // A second step without a row shows that there is exactly one catalogue.
            QVERIFY(!catalog.executeStep());

            QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM price_list_items"), 44);
            // Counts the items that meet all the conditions at once; getting 44 again means that
            // no item is an exception.
            QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM price_list_items WHERE "
                                              "catalog_id = 'default_catalog' AND labor_percent "
                                              "= 0 AND material_percent = 0 AND "
                                              "equipment_percent = 0 AND overhead_percent = 0 "
                                              "AND rental_type = 'none' AND is_safety = 0"),
                     44);
            // Three samples check that each field lands in its own column, including accented text
            // and prices with and without decimals.
            SQLite::Statement items(db, "SELECT item_id, item_name, description, unit_price, "
                                        "unit_type, item_category FROM price_list_items "
                                        "WHERE item_id IN ('seed_001', 'seed_071', 'seed_083') "
                                        "ORDER BY item_id");
            const QStringList expected{
                "seed_001|Démolition mur briques|Démolition de mur en briques|12.5|m2|structure",
                "seed_071|Évacuation PVC Ø100|Évacuation PVC Ø100|12|ml|plumbing",
                "seed_083|Mise à la terre|Mise à la terre|150|forfait|electrical"};
            QStringList actual;
            while (items.executeStep()) {
                actual << QStringList{QString::fromStdString(items.getColumn(0).getString()),
                                      QString::fromStdString(items.getColumn(1).getString()),
                                      QString::fromStdString(items.getColumn(2).getString()),
                                      QString::number(items.getColumn(3).getDouble()),
                                      QString::fromStdString(items.getColumn(4).getString()),
                                      QString::fromStdString(items.getColumn(5).getString())}
                              .join(u'|');
            }
            QCOMPARE(actual, expected);
            // Both sums are multiplied by ten before they become whole numbers, so a difference of
            // a tenth still shows; a total of 3708 is compared as 37080.
            QCOMPARE(SqliteInspect::count(db, "SELECT SUM(unit_price) * 10 FROM price_list_items"),
                     int(std::round(10 * [] {
                         double sum = 0;
                         for (const auto& item : DefaultCatalogSeed::items()) {
                             sum += item.unitPrice;
                         }
                         return sum;
                     }())));
        }));
    }

    // The seed table itself is checked against a few known totals, so a typo in it shows.
    void seedTableTotals() {
        const auto items = DefaultCatalogSeed::items();
        QCOMPARE(items.size(), std::size_t{44});
        double sum = 0;
        QSet<QString> ids;
        for (const auto& item : items) {
            sum += item.unitPrice;
            ids.insert(QString::fromUtf8(item.itemId));
        }
        // A set drops duplicates, so a repeated identifier would leave fewer than 44 entries.
        QCOMPARE(ids.size(), 44);
        QCOMPARE(sum, 3708.0);
    }

    void workRunsOffTheCallingThreadAndFailuresComeBack() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders());
        QThread* const caller = QThread::currentThread();
        const bool elsewhere = syncAwait(
            helper.run([caller](SQLite::Database&) { return QThread::currentThread() != caller; }));
        QVERIFY(elsewhere);

        bool raised = false;
        try {
            // A failure in the work itself arrives as SQLite's own exception, unlike an opening
            // failure, which comes back as AppDatabaseException.
            syncAwait(helper.run([](SQLite::Database& db) { db.exec("SELECT * FROM nope"); }));
        } catch (const SQLite::Exception& e) {
            raised = QString::fromUtf8(e.what()).contains(u"no such table");
        }
        QVERIFY(raised);
        // The connection survives a failed statement.
        QCOMPARE(syncAwait(helper.run(
                     [](SQLite::Database& db) { return SqliteInspect::userVersion(db); })),
                 17);
    }

    void badFilesAreRefusedAndLeftAsTheyWere_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("cause");

        // 33 bytes repeated 200 times make 6600, well beyond the 100-byte header SQLite reads
        // first, so the file is refused for its contents and not for being short.
        QTest::newRow("not a database")
            << QByteArray("surveyor's notes, not a database\n").repeated(200)
            << QStringLiteral("not a database");

        // A real database cut in half: its header still reads, its pages do not.
        TestFolder scratch;
        {
            DatabaseHelper helper(scratch.folders());
            syncAwait(helper.run([](SQLite::Database& db) {
                SQLite::Statement insert(db, "INSERT INTO computation_rows (row_id, project_id, "
                                             "description) VALUES (?, 'p', ?)");
                // 2000 rows with 200 characters each take at least 400,000 bytes, so cutting the
                // file in half surely removes pages that are in use.
                for (int i = 0; i < 2000; ++i) {
                    insert.bind(1, "row-" + std::to_string(i));
                    insert.bind(2, std::string(200, 'x'));
                    insert.exec();
                    // A statement has to be reset before it can be bound and run again.
                    insert.reset();
                }
            }));
        }
        const QByteArray whole = readAll(scratch.filePath("docs/quillbrook.db"));
        // Guards the setup: an unreadable or nearly empty file would make the truncated row test
        // something else.
        QVERIFY(whole.size() > 100000);
        QTest::newRow("truncated") << whole.left(whole.size() / 2) << QString();

        // A file from a newer build: never stamped down, never touched.
        TestFolder newer;
        {
            DatabaseHelper helper(newer.folders());
            syncAwait(
                helper.run([](SQLite::Database& db) { db.exec("PRAGMA user_version = 20"); }));
        }
        // The stamp of 20 lies above the 17 this build writes, so the helper has to refuse a file
        // that is otherwise perfectly sound.
        QTest::newRow("newer version")
            << readAll(newer.filePath("docs/quillbrook.db")) << QStringLiteral("newer version");

        // Version 0 but not empty: another program's file, or a creation cut short outside the
        // store's own transaction. Adopting it would stamp a store that never works.
        QTest::newRow("foreign project_config")
            << plainFile(scratch, "foreign.db",
                         "CREATE TABLE project_config (name TEXT);"
                         "INSERT INTO project_config VALUES ('theirs')")
            << QStringLiteral("table project_config already exists");
        // The last table of the main batch: the four before it are made and must be undone.
        QTest::newRow("creation cut short")
            << plainFile(scratch, "partial.db",
                         "CREATE TABLE config_drafts (draft_id TEXT PRIMARY KEY);"
                         "CREATE TABLE zones (zone_id TEXT PRIMARY KEY)")
            << QStringLiteral("table config_drafts already exists");
    }

    void badFilesAreRefusedAndLeftAsTheyWere() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, cause);
        TestFolder folder;
        DatabaseHelper helper(folder.folders());
        writeAll(helper.databasePath(), contents);

        // The expected warning is announced beforehand; Qt Test also fails the test if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^error .* during open, closing"));
        const auto failure = openFailure(helper);
        QVERIFY(failure.has_value());
        // The message is the same for every bad file; what went wrong is found in the details.
        QCOMPARE(failure->message(), u"Failed to initialize database");
        QVERIFY(failure->details().has_value());
        QVERIFY2(failure->details()->contains(cause), qPrintable(*failure->details()));
        // Compares the bytes, so a changed version stamp or a table left from a creation that
        // stopped halfway would be noticed.
        QCOMPARE(readAll(helper.databasePath()), contents);
        // SQLite keeps a rollback journal beside the file during a write; one left behind would
        // mean an unfinished transaction.
        QVERIFY(!QFile::exists(helper.databasePath() + "-journal"));
    }

    void fileWithoutTablesIsCreatedFresh_data() {
        QTest::addColumn<QByteArray>("contents");
        // SQLite takes an empty file for a database without tables, so it is filled like a new
        // one.
        QTest::newRow("zero bytes") << QByteArray();
        TestFolder scratch;
        // This file has a header and pages but no tables left, so neither its size nor its
        // existence may decide whether the store is created.
        QTest::newRow("database whose tables were dropped")
            << plainFile(scratch, "dropped.db",
                         "CREATE TABLE scratch (x TEXT); INSERT INTO scratch VALUES ('x');"
                         "DROP TABLE scratch");
    }
    void fileWithoutTablesIsCreatedFresh() {
        QFETCH(QByteArray, contents);
        TestFolder folder;
        DatabaseHelper helper(folder.folders());
        writeAll(helper.databasePath(), contents);
        syncAwait(helper.run([](SQLite::Database& db) {
            QCOMPARE(SqliteInspect::userVersion(db), 17);
            QCOMPARE(SqliteInspect::tables(db),
                     QStringList(expectedSchema().keyBegin(), expectedSchema().keyEnd()));
            // The default items must be there too, not just the tables.
            QCOMPARE(SqliteInspect::count(db, "SELECT COUNT(*) FROM price_list_items"), 44);
        }));
    }

    // A second helper on the file (another window, another process) waits for the first one's
    // write and then goes on: at its opening while the first holds the file exclusively, at a
    // read-then-write transaction while the first holds a write.
    void secondHelperWaitsForTheFirstsWrite_data() { addHeldLocks(); }
    void secondHelperWaitsForTheFirstsWrite() {
        QFETCH(QByteArray, begin);
        // Long enough that only the release below ends the wait, however loaded the machine.
        TwoWindows windows(std::chrono::minutes(2));
        // Opens the first window and creates the store, so the write held below meets a finished
        // schema.
        QVERIFY(!openFailure(windows.first).has_value());

        HeldWrite held(windows.first, begin.constData());
        // The row is given order number 0, but the repository picks the next free one inside its
        // transaction, which is why it has to wait for the held write.
        auto adding = windows.rows.insertAtNextOrderNumber(RowSamples::bareRow("waiting", "p", 0));
        // Keeps the event loop running, so the insertion has time to finish if the lock did not
        // hold it back.
        QTest::qWait(300);
        QVERIFY(!adding.isReady());
        held.release();
        const ComputationRow added = syncAwait(std::move(adding));
        QCOMPARE(added.orderNumber, 2); // numbered after the held row it waited for
        QCOMPARE(storedRowIds(windows.first), (QStringList{"held", "waiting"}));
    }

    void lockHeldPastTheTimeoutFailsClearly_data() { addHeldLocks(); }
    void lockHeldPastTheTimeoutFailsClearly() {
        QFETCH(QByteArray, begin);
        QFETCH(bool, heldAtOpening);
        // Short enough for the second helper to give up while the write is still held.
        TwoWindows windows(std::chrono::milliseconds(100));
        QVERIFY(!openFailure(windows.first).has_value());

        HeldWrite held(windows.first, begin.constData());
        // The warning is logged only when the opening itself fails. Announcing it for the other
        // row would fail the test, since the message would never come.
        if (heldAtOpening) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("^error database is locked during open"));
        }
        try {
            syncAwait(windows.rows.insertAtNextOrderNumber(RowSamples::bareRow("late", "p", 0)));
            QFAIL("the held lock did not stop the write");
        } catch (const AppDatabaseException& e) {
            // The repository names the action that failed in both cases; the details below tell
            // where the lock was met.
            QCOMPARE(e.message(), u"Failed to insert computation row");
            QVERIFY(e.details().has_value());
            QVERIFY2(e.details()->contains(u"database is locked"), qPrintable(*e.details()));
            // Compared with the column and not just required: the opening failure must appear for
            // the exclusive lock and must not appear for the plain write.
            QCOMPARE(e.details()->contains(u"Failed to initialize database"), heldAtOpening);
        }
        held.release();

        // Nothing is lost: the held write is kept, the refused one left no trace, and the
        // second helper works once the lock is gone.
        QCOMPARE(storedRowIds(windows.first), QStringList{"held"});
        const ComputationRow added =
            syncAwait(windows.rows.insertAtNextOrderNumber(RowSamples::bareRow("again", "p", 0)));
        // Number 2 follows the held row directly, so the refused insertion did not use up a
        // number.
        QCOMPARE(added.orderNumber, 2);
        QCOMPARE(storedRowIds(windows.second), (QStringList{"held", "again"}));
    }

    // The connection is not kept after a failure: once the file is mended, the next call opens.
    void aFailedOpeningIsTriedAgain() {
        TestFolder folder;
        DatabaseHelper helper(folder.folders());
        writeAll(helper.databasePath(), QByteArray("garbage").repeated(100));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("during open, closing"));
        QVERIFY(openFailure(helper).has_value());
        // With the bad file gone, the same helper creates a new one on its next call.
        QVERIFY(QFile::remove(helper.databasePath()));
        QVERIFY(!openFailure(helper).has_value());
        QCOMPARE(syncAwait(helper.run(
                     [](SQLite::Database& db) { return SqliteInspect::userVersion(db); })),
                 17);
    }

    void readOnlyFileIsRefused() {
        // The superuser can write to the file whatever its permissions, so the refusal could not
        // be provoked.
        if (geteuid() == 0) {
            QSKIP("file permissions do not bind the superuser");
        }
        TestFolder folder;
        const QString path = folder.filePath("docs/quillbrook.db");
        {
            DatabaseHelper helper(folder.folders());
            // The file is created and closed in good order first, so the permission set below is
            // the only reason left to refuse it.
            QVERIFY(!openFailure(helper).has_value());
        }
        const QByteArray before = readAll(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        DatabaseHelper helper(folder.folders());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("during open, closing"));
        const auto failure = openFailure(helper);
        QVERIFY(failure.has_value());
        QCOMPARE(failure->message(), u"Failed to initialize database");
        // A store that can only be read is refused at the opening, not at the first write that
        // would fail.
        QVERIFY(failure->details()->contains(u"read-only"));
        QCOMPARE(readAll(path), before);
    }

    // With no documents folder to work from, the caller gets the same message as for a file that
    // cannot be opened, and the details name the folder.
    void missingDocumentsFolderIsReported() {
        DatabaseHelper helper(std::make_shared<FixedAppFolders>(QString(), QString()));
        const auto failure = openFailure(helper);
        QVERIFY(failure.has_value());
        QCOMPARE(failure->message(), u"Failed to initialize database");
        QVERIFY(failure->details()->contains(u"documents folder"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseHelper)
#include "tst_database_helper.moc"
