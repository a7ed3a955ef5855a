/*
 * Checks the recycle bin on a real database and real photo files: what it lists, restores, purges
 * and empties for one owner. Each test builds its own `Store`, writes projects, rows and photos
 * into it with plain SQL, then asks it for a bin bound to an owner. Time is fixed, so every
 * deletion stamp is an exact distance from the moment the bin works with. Results are checked
 * partly through the bin and partly by counting records in the tables and looking for files on
 * disk.
 */
#include "core/constants/app_constants.h"
#include "core/utils/iso_date_time.h"
#include "data/database/database_helper.h"
#include "data/repositories/recycle_bin_repository.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <SQLiteCpp/Statement.h>

namespace {

// A constant moment makes ages exact to the millisecond, which the thirty-day limit test depends
// on.
const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));

class FixedClock final : public Clock {
public:
    // The leading :: reaches the constant above. A plain `now` would name this method instead.
    QDateTime now() const override { return ::now; }
};

// Gives a stamp as text in the stored format, so a larger argument means an older deletion.
QString ago(qint64 msecs) {
    return toIsoText(now.addMSecs(-msecs));
}

// The LL suffix keeps the arithmetic in 64 bits. Thirty days are 2,592,000,000 milliseconds, more
// than a 32-bit int can hold.
constexpr qint64 minute = 60LL * 1000;
constexpr qint64 day = 24 * 60 * minute;

// A store on a temporary folder, filled with plain SQL: the bin reads and writes the tables of
// other stores, so its fixtures are written the way those stores leave them.
struct Store {
    // Declared before the database because members are built in this order and destroyed in
    // reverse: the database needs the folder's paths at the start and must be gone before the
    // folder is.
    TestFolder folder;
    DatabaseHelper db{folder.folders()};

    // Each call makes a new bin on the same data, so a test can look at one store as several
    // owners. The default empty owner is the local guest.
    RecycleBinRepository bin(const QString& owner = {}) {
        return RecycleBinRepository(db, owner, folder.folders(), std::make_shared<FixedClock>());
    }

    // Runs one statement with its values bound by position. An absent QVariant becomes NULL, an
    // int stays a number and everything else is bound as text. An empty QString is not an absent
    // value, so a client left out is stored as '' and not as NULL.
    void sql(const QString& statement, const QVariantList& args = {}) {
        syncAwait(db.run([=](SQLite::Database& c) {
            SQLite::Statement query(c, statement.toStdString());
            // The list counts from 0 and SQLite's parameters from 1, hence i + 1.
            for (int i = 0; i < args.size(); ++i) {
                if (args[i].isNull()) {
                    query.bind(i + 1);
                } else if (args[i].metaType().id() == QMetaType::Int) {
                    query.bind(i + 1, args[i].toInt());
                } else {
                    query.bind(i + 1, args[i].toString().toStdString());
                }
            }
            query.exec();
        }));
    }
    // Returns the first column of the first row as an int, so it also reads single fields such as
    // an order number. The query must yield a row: reading a column without one throws.
    int count(const QString& statement, const QString& id) {
        return syncAwait(db.run([=](SQLite::Database& c) {
            SQLite::Statement query(c, statement.toStdString());
            query.bind(1, id.toStdString());
            query.executeStep();
            return query.getColumn(0).getInt();
        }));
    }

    // Writes a draft and its configuration, so each project starts with two records. The deleted
    // flag follows from the stamp: passing one marks the project as deleted.
    void project(const QString& id, const QString& owner, const QString& status = "pending",
                 const QVariant& deletedAt = {}, const QString& client = {},
                 const QString& city = {}) {
        sql("INSERT INTO config_drafts (draft_id, user_id, status, client_name, city, created_at, "
            "updated_at, is_deleted, deleted_at) VALUES (?, ?, ?, ?, ?, '', '', ?, ?)",
            {id, owner, status, client, city, deletedAt.isNull() ? 0 : 1, deletedAt});
        // The client name here is the same for every project and independent of the `client`
        // argument, so a title taken from this table instead of the draft would show up as wrong.
        sql("INSERT INTO project_config (project_id, user_id, client_name, technician_name, "
            "created_at, updated_at) VALUES (?, ?, 'Dupont', 'Martin', '', '')",
            {id, owner});
    }
    // Leaves the project unchecked, so a test can also create a row whose project does not exist.
    void row(const QString& id, const QString& projectId, int order, const QVariant& deletedAt = {},
             const QString& description = "Mur") {
        sql("INSERT INTO computation_rows (row_id, project_id, order_number, description, "
            "is_deleted, deleted_at) VALUES (?, ?, ?, ?, ?, ?)",
            {id, projectId, order, description, deletedAt.isNull() ? 0 : 1, deletedAt});
    }
    // Creates the photo folder but not the file, which lets a test record a path with nothing
    // behind it.
    QString photoFile(const QString& name) {
        const QDir photos(folder.folders()->documentsPath() + "/" +
                          AppConstants::rowPhotosFolderName);
        QDir().mkpath(photos.path());
        return photos.filePath(name);
    }
    // A photo record with its file written.
    QString photo(const QString& id, const QString& rowId, QString path = {}) {
        if (path.isEmpty()) {
            path = photoFile(id + ".jpg");
        }
        QFile file(path);
        // write() returns the number of bytes written, 4 for this text. A fixture that cannot be
        // written stops the run, since later checks that a file is gone would otherwise pass for
        // the wrong reason.
        if (!file.open(QIODevice::WriteOnly) || file.write("jpeg") != 4) {
            qFatal("cannot write %s", qPrintable(path));
        }
        sql("INSERT INTO row_photos (photo_id, row_id, file_path) VALUES (?, ?, ?)",
            {id, rowId, path});
        return path;
    }
    // Adds one record to each of three tables. The identifiers are built from the project's, so
    // two projects can both have them without a clash.
    void moduleRecords(const QString& projectId) {
        sql("INSERT INTO zones (zone_id, project_id, name) VALUES (?, ?, 'Cave')",
            {projectId + "-z", projectId});
        sql("INSERT INTO sal_records (project_id, sal_number) VALUES (?, 1)", {projectId});
        sql("INSERT INTO variant_records (id, project_id) VALUES (?, ?)",
            {projectId + "-v", projectId});
    }
    // Counts what is left of a project over six tables, whether marked as deleted or not. With one
    // row and the module records it gives 6; after a full purge it must be 0.
    int records(const QString& projectId) {
        int total = 0;
        for (const char* table :
             {"computation_rows", "zones", "sal_records", "variant_records", "project_config"}) {
            // A table name cannot be bound as a parameter, so it is put into the text. The draft
            // is counted apart because its key column is draft_id.
            total += count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE project_id = ?")
                               .arg(QLatin1String(table)),
                           projectId);
        }
        return total + count("SELECT COUNT(*) FROM config_drafts WHERE draft_id = ?", projectId);
    }
    bool isDeleted(const QString& rowId) {
        return count("SELECT is_deleted FROM computation_rows WHERE row_id = ?", rowId) == 1;
    }
    int orderOf(const QString& rowId) {
        return count("SELECT order_number FROM computation_rows WHERE row_id = ?", rowId);
    }
};

QStringList ids(const QList<RecycleBinItem>& items) {
    QStringList out;
    for (const RecycleBinItem& item : items) {
        out.append(item.id);
    }
    return out;
}

} // namespace

class TstRecycleBinRepository : public QObject {
    Q_OBJECT

private slots:
    void listsProjectsWithTheirRowsAndLoneRowsOfLiveProjects() {
        Store store;
        const QString stamp = ago(2 * day);
        store.project("gone", "", "pending", stamp, "", "Lyon");
        for (int i = 1; i <= 3; ++i) {
            // These rows have the same stamp as their project, as when they are deleted together
            // with it.
            store.row(QString("gone-%1").arg(i), "gone", i, stamp);
        }
        // Deleted a day before its project. It still belongs to the project's entry and is not
        // listed on its own.
        store.row("gone-early", "gone", 4, ago(3 * day));
        store.project("live", "offline-user", "pending", {}, "", "Nantes");
        store.row("lone", "live", 5, ago(1 * day), "");
        store.row("alive", "live", 6);
        store.project("named", "", "completed", {}, "Dupont", "Paris");
        store.row("named-row", "named", 1, ago(4 * day), "Dalle");
        store.row("bad-stamp", "named", 2, "yesterday", "Enduit");
        // Neither another owner's nor an orphan row is this bin's.
        store.project("theirs", "account-2", "pending", ago(minute));
        store.row("their-row", "theirs", 1, ago(minute));
        store.row("orphan", "nowhere", 1, ago(minute));

        RecycleBinRepository bin = store.bin();
        const QList<RecycleBinItem> items = syncAwait(bin.getAllDeletedItems());
        // Newest deletion first: the unreadable stamp counts as now, then come one, two and four
        // days ago. The rows of 'gone' are covered by their project's single entry, so four
        // entries stand for seven deleted rows.
        QCOMPARE(ids(items), (QStringList{"bad-stamp", "lone", "gone", "named-row"}));
        QCOMPARE(syncAwait(bin.count()), 4);

        const RecycleBinItem& project = items[2];
        QCOMPARE(project.type, RecycleBinItem::projectType);
        // The draft has no client name, so its city serves as the title.
        QCOMPARE(project.title, QStringLiteral("Lyon"));
        // The three rows deleted with the project and the one deleted earlier are all counted.
        QCOMPARE(project.rowCount, 4);
        QCOMPARE(project.deletedAt, now.addDays(-2));
        QVERIFY(!project.projectName);

        const RecycleBinItem& lone = items[1];
        QCOMPARE(lone.type, RecycleBinItem::rowType);
        // Without a description, a row is titled by its order number.
        QCOMPARE(lone.title, QStringLiteral("Row #5"));
        QCOMPARE(lone.projectName, QStringLiteral("Nantes"));
        QCOMPARE(lone.rowCount, 0);
        QCOMPARE(items[3].title, QStringLiteral("Dalle"));
        // A client name is preferred to the city when the draft has both.
        QCOMPARE(items[3].projectName, QStringLiteral("Dupont"));
        QCOMPARE(items[0].deletedAt, now); // an unreadable stamp reads as the time of listing

        // An account sees its own bin only.
        QCOMPARE(ids(syncAwait(store.bin("account-2").getAllDeletedItems())),
                 QStringList{"theirs"});
        QCOMPARE(syncAwait(store.bin("account-3").count()), 0);
    }

    // Rows are matched by project and by a stamp equal to the project's. 'before' has another
    // stamp and 'other-project' another project, so each fails one of the two conditions.
    void restoringAProjectBringsBackExactlyTheRowsDeletedWithIt() {
        Store store;
        const QString stamp = ago(day);
        store.project("p", "", "completed", stamp, "Dupont");
        for (int i = 1; i <= 3; ++i) {
            store.row(QString("with-%1").arg(i), "p", i, stamp);
        }
        store.row("before", "p", 4, ago(2 * day));
        store.row("other-project", "q", 1, stamp);

        RecycleBinRepository bin = store.bin();
        syncAwait(bin.restore(syncAwait(bin.getAllDeletedItems()).first()));

        for (int i = 1; i <= 3; ++i) {
            QVERIFY(!store.isDeleted(QString("with-%1").arg(i)));
        }
        QVERIFY(store.isDeleted("before"));
        QVERIFY(store.isDeleted("other-project"));
        // The status was never changed by the deletion, so the project comes back as completed,
        // not as pending.
        QCOMPARE(store.count("SELECT COUNT(*) FROM config_drafts WHERE draft_id = ? AND "
                             "is_deleted = 0 AND deleted_at IS NULL AND status = 'completed'",
                             "p"),
                 1);
        const QList<RecycleBinItem> items = syncAwait(bin.getAllDeletedItems());
        // The row deleted earlier was hidden behind its project's entry. Now that the project is
        // live again, the row is listed by itself.
        QCOMPARE(ids(items), QStringList{"before"});
        QCOMPARE(items[0].projectName, QStringLiteral("Dupont"));

        // Unknown identifiers change nothing and raise nothing.
        syncAwait(bin.restoreProjectById("unknown"));
        syncAwait(bin.restore({.id = "unknown", .type = RecycleBinItem::rowType}));
    }

    // Number 3 is held by a live row, so 'taken' moves to 4, just after the highest live number.
    // Number 2 is unused, so 'free' keeps it even though it is restored second.
    void aRestoredRowKeepsItsNumberUnlessALiveRowTookIt() {
        Store store;
        store.project("p", "");
        store.row("one", "p", 1);
        store.row("three", "p", 3);
        store.row("taken", "p", 3, ago(day));
        store.row("free", "p", 2, ago(day));

        RecycleBinRepository bin = store.bin();
        syncAwait(bin.restore({.id = "taken", .type = RecycleBinItem::rowType}));
        syncAwait(bin.restore({.id = "free", .type = RecycleBinItem::rowType}));
        QVERIFY(!store.isDeleted("taken"));
        QCOMPARE(store.orderOf("taken"), 4);
        QVERIFY(!store.isDeleted("free"));
        QCOMPARE(store.orderOf("free"), 2);
        QCOMPARE(syncAwait(bin.count()), 0);
    }

    // Purging a deleted project also removes rows that are not marked as deleted themselves, here
    // 'live' with its photo.
    void purgingAProjectRemovesEveryRecordAndItsPhotoFiles() {
        Store store;
        store.project("p", "", "pending", ago(day), "Dupont");
        store.row("live", "p", 1);
        store.row("deleted", "p", 2, ago(2 * day));
        const QString livePhoto = store.photo("ph1", "live");
        const QString deletedPhoto = store.photo("ph2", "deleted");
        store.moduleRecords("p");
        // What belongs to another project stays, and so does a file outside the photo folder
        // that a record names.
        store.project("q", "");
        store.row("q-row", "q", 1);
        const QString keptPhoto = store.photo("ph3", "q-row");
        const QString outside = store.folder.filePath("mine.jpg");
        store.photo("ph4", "live", outside);
        store.moduleRecords("q");

        RecycleBinRepository bin = store.bin();
        // The project is the only entry, because its deleted row is part of it, so first() is
        // certain to be the project.
        syncAwait(bin.permanentlyDelete(syncAwait(bin.getAllDeletedItems()).first()));

        QCOMPARE(store.records("p"), 0);
        // Every photo record except q's is gone, including the one that names the outside file.
        // Only that file itself is spared.
        QCOMPARE(store.count("SELECT COUNT(*) FROM row_photos WHERE photo_id <> ?", "ph3"), 0);
        QVERIFY(!QFile::exists(livePhoto));
        QVERIFY(!QFile::exists(deletedPhoto));
        QVERIFY(QFile::exists(outside));
        // One row, a zone, two module records, the configuration and the draft are all still
        // there.
        QCOMPARE(store.records("q"), 6);
        QVERIFY(QFile::exists(keptPhoto));
    }

    void aFailedPurgeKeepsEveryRecordAndFile() {
        Store store;
        store.project("p", "", "pending", ago(day));
        store.row("r", "p", 1, ago(day));
        const QString file = store.photo("ph", "r");
        // A statement late in the purge fails: the deletions before it must not stand.
        store.sql("DROP TABLE variant_records");

        RecycleBinRepository bin = store.bin();
        // The bin lets SQLite's own exception through, where the draft repository wraps its
        // failures in an application exception.
        QVERIFY_THROWS_EXCEPTION(
            SQLite::Exception,
            syncAwait(bin.permanentlyDelete({.id = "p", .type = RecycleBinItem::projectType})));
        // Counted table by table because `records` would itself fail on the dropped table.
        QCOMPARE(store.count("SELECT COUNT(*) FROM row_photos WHERE row_id = ?", "r"), 1);
        QCOMPARE(store.count("SELECT COUNT(*) FROM computation_rows WHERE project_id = ?", "p"), 1);
        // A deleted file cannot be rolled back, so files may be removed only once the database
        // changes have succeeded.
        QVERIFY(QFile::exists(file));
        QCOMPARE(syncAwait(bin.count()), 1);
    }

    void purgingARowRemovesItsPhotosAndLeavesItsProject() {
        Store store;
        store.project("p", "");
        store.row("gone", "p", 1, ago(day));
        store.row("kept", "p", 2);
        const QString gonePhoto = store.photo("a", "gone");
        // The record names a file that does not exist. The purge must go on regardless and remove
        // the record.
        const QString missing = store.photoFile("never-written.jpg");
        store.sql("INSERT INTO row_photos (photo_id, row_id, file_path) VALUES ('b', 'gone', ?)",
                  {missing});
        const QString keptPhoto = store.photo("c", "kept");

        RecycleBinRepository bin = store.bin();
        syncAwait(bin.permanentlyDelete({.id = "gone", .type = RecycleBinItem::rowType}));
        QCOMPARE(store.count("SELECT COUNT(*) FROM computation_rows WHERE row_id = ?", "gone"), 0);
        QCOMPARE(store.count("SELECT COUNT(*) FROM row_photos WHERE row_id = ?", "gone"), 0);
        QVERIFY(!QFile::exists(gonePhoto));
        QVERIFY(QFile::exists(keptPhoto));
        QCOMPARE(store.records("p"), 3); // the draft, its configuration and the kept row
    }

    // In an open project an entry expires once it is more than thirty days old. In a completed or
    // archived project a deleted row goes at once, whatever its age.
    void purgeExpiredKeepsThirtyDaysAndNothingOfClosedProjects() {
        Store store;
        constexpr qint64 thirty = 30 * day;
        // One millisecond past the limit is enough to expire, while 'edge' at exactly thirty days
        // is kept.
        store.project("old", "", "pending", ago(thirty + 1), "Old");
        store.row("old-row", "old", 1, ago(thirty + 1));
        store.project("edge", "", "pending", ago(thirty), "Edge");
        store.project("young", "", "pending", ago(29 * day), "Young");
        store.project("never", "", "pending", {}, "No stamp");
        // The helper sets the flag only along with a stamp, so a deleted project without one has
        // to be made by hand. With no known age, it must not be purged.
        store.sql("UPDATE config_drafts SET is_deleted = 1 WHERE draft_id = 'never'");

        store.project("open", "", "pending");
        store.row("r29", "open", 1, ago(29 * day));
        store.row("r30", "open", 2, ago(thirty));
        store.row("r30+", "open", 3, ago(thirty + 1));
        store.row("r31", "open", 4, ago(31 * day));
        store.row("unstamped", "open", 5, "not a time");
        store.project("legacy", "", "draft");
        store.row("legacy-31", "legacy", 1, ago(31 * day));
        store.project("done", "", "completed");
        store.row("done-1min", "done", 1, ago(minute));
        store.project("shelved", "offline-user", "archived");
        store.row("shelved-1min", "shelved", 1, ago(minute));
        // Another owner's entries are not this bin's to purge, however old.
        store.project("theirs", "account", "completed", ago(90 * day));
        store.project("their-live", "account", "completed");
        store.row("their-row", "their-live", 1, ago(90 * day));

        RecycleBinRepository bin = store.bin();
        // The six are 'old', 'r30+', 'r31', 'legacy-31', 'done-1min' and 'shelved-1min'. The row
        // of 'old' goes with its project and is not counted separately.
        QCOMPARE(syncAwait(bin.purgeExpired()), 6);
        QCOMPARE(store.records("old"), 0);
        QStringList left = ids(syncAwait(bin.getAllDeletedItems()));
        // Entries without a readable stamp count as deleted now and so tie with each other.
        // Sorting by id makes the comparison independent of how the bin orders them.
        left.sort();
        QCOMPARE(left, (QStringList{"edge", "never", "r29", "r30", "unstamped", "young"}));
        // The project and the lone row of the other owner both remain, although they are ninety
        // days old.
        QCOMPARE(syncAwait(store.bin("account").count()), 2);
    }

    void theGuestsBinIsEmptiedAndNothingElse() {
        Store store;
        store.project("guest", "", "pending", ago(day));
        store.row("guest-row", "guest", 1, ago(day));
        store.project("offline", "offline-user", "pending");
        store.row("offline-row", "offline", 1, ago(day));
        store.row("offline-live", "offline", 2);
        const QString photo = store.photo("p1", "offline-row");
        store.project("account", "acc", "pending", ago(day));
        store.project("account-live", "acc", "pending");
        store.row("account-row", "account-live", 1, ago(day));

        RecycleBinRepository guest = store.bin();
        // One entry is the deleted project with its row, the other the lone row of the live
        // project. They belong to the two spellings of the local owner, which share one bin.
        QCOMPARE(syncAwait(guest.count()), 2);
        syncAwait(guest.emptyAll());
        QCOMPARE(syncAwait(guest.count()), 0);
        QCOMPARE(syncAwait(store.bin("offline-user").count()), 0);
        QCOMPARE(store.records("guest"), 0);
        // The live project keeps its draft, its configuration and its live row. Only the deleted
        // row and its photo are gone.
        QCOMPARE(store.records("offline"), 3);
        QVERIFY(!QFile::exists(photo));
        // The account's deleted project and its lone row are untouched by emptying the guest's
        // bin.
        QCOMPARE(syncAwait(store.bin("acc").count()), 2);

        syncAwait(guest.emptyAll()); // an empty bin: nothing to do, no failure
    }
};

// The tests need no window, so they run on a core application without a display. The .moc file is
// included below because the test class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TstRecycleBinRepository)
#include "tst_recycle_bin_repository.moc"
