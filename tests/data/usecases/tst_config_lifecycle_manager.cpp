/*
 * Takes projects through creation, completion, reopening, archiving, duplication and discarding
 * with ConfigLifecycleManager, on real repositories over a database in a test folder. A test acts
 * through a manager, then reads the outcome back through the repositories or plain SQL, so that
 * the stored state is checked as well as the returned one. Manager, draft repository and tests
 * share one hand-moved clock: a test advances it before an action and expects the new stamp to
 * equal the clock's present time. Asynchronous calls are awaited one by one, so each step has
 * finished before the next one reads its result.
 */
#include "core/errors/app_exceptions.h"
#include "core/utils/iso_date_time.h"
#include "data/database/database_helper.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "data/repositories/project_config_repository_impl.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "support/manual_clock.h"
#include "support/row_fixture.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QUuid>
#include <QtTest>

#include <SQLiteCpp/Statement.h>

using namespace RowFixture;

namespace {
// The columns of a computation row that rowsOf() reads. It fills the struct by position, so the
// fields must keep the order of its SELECT list.
struct StoredRow {
    QString rowId;
    QString projectId;
    QString description;
    double quantity;
    double unitPrice;
    double length;
};
} // namespace

// QTest runs init() and cleanup() around each test slot. No test sees drafts or rows left by
// another, and a query without a project filter meets just what the test itself stored.
class TestConfigLifecycleManager : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Both repositories are built on this database, so it has to outlive them; cleanup() keeps to
    // that order.
    std::unique_ptr<DatabaseHelper> m_db;
    // Handed to the manager and the draft repository too, so now() read in a test is the very time
    // they stamp.
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<ConfigDraftRepositoryImpl> m_drafts;
    std::shared_ptr<ProjectConfigRepositoryImpl> m_configs;

    // Builds a new manager at each call over the same repositories and clock, so managers of
    // different owners look at one database. That is how a test can show that one owner's draft is
    // not listed for another.
    ConfigLifecycleManager manager(const QString& owner = QString()) {
        return ConfigLifecycleManager(m_drafts, m_configs, owner, m_clock);
    }
    // Loads the draft afresh, or gives an empty optional once the project is discarded. Tests call
    // it after each step because a ConfigDraft they already hold is a plain value that does not
    // follow the store.
    std::optional<ConfigDraft> stored(const QString& id) {
        return syncAwait(m_drafts->loadDraftById(id));
    }
    // Waits for the work, so its writes are done before the next line of the test. The return type
    // follows from the work: a list from a query, nothing from plain statements.
    template <typename Work> auto sql(Work work) { return syncAwait(m_db->run(work)); }
    /// The records the query gives with `id` bound to ?1, each as its values joined by "|".
    QStringList records(const char* query, const std::string& id) {
        return sql([query, id](SQLite::Database& db) {
            QStringList all;
            SQLite::Statement s(db, query);
            // Binding throws on a statement that has no ?1, so even a query with no use for the id
            // must mention it.
            s.bind(1, id);
            while (s.executeStep()) {
                QStringList values;
                for (int c = 0; c < s.getColumnCount(); ++c) {
                    // Every value is read as text whatever its column type, and a NULL reads the
                    // same as an empty string. Queries that must tell the two apart select "IS
                    // NULL" instead.
                    values.append(QString::fromStdString(s.getColumn(c).getString()));
                }
                all.append(values.join(u'|'));
            }
            return all;
        });
    }

    // Leaves out rows in the bin. Ordering by description lets a test pair a source row with its
    // copy by index, which the row ids could not do because they differ.
    QList<StoredRow> rowsOf(const QString& projectId) {
        const std::string id = projectId.toStdString();
        return sql([id](SQLite::Database& db) {
            QList<StoredRow> rows;
            SQLite::Statement s(db, "SELECT row_id, project_id, description, quantity, "
                                    "unit_price, length FROM computation_rows "
                                    "WHERE project_id = ? AND is_deleted = 0 ORDER BY description");
            s.bind(1, id);
            while (s.executeStep()) {
                rows.append({QString::fromStdString(s.getColumn(0).getString()),
                             QString::fromStdString(s.getColumn(1).getString()),
                             QString::fromStdString(s.getColumn(2).getString()),
                             s.getColumn(3).getDouble(), s.getColumn(4).getDouble(),
                             s.getColumn(5).getDouble()});
            }
            return rows;
        });
    }

private slots:
    // The order follows the dependencies: the folder, the database in it, then the repositories on
    // the database. The clock is renewed as well, since tests move it.
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_clock = std::make_shared<ManualClock>();
        m_drafts = std::make_shared<ConfigDraftRepositoryImpl>(*m_db, m_clock);
        m_configs = std::make_shared<ProjectConfigRepositoryImpl>(*m_db);
    }
    void cleanup() {
        // Released in the reverse order: the repositories before their database, and the database
        // before the folder that holds its files.
        m_drafts.reset();
        m_configs.reset();
        m_db.reset();
        m_folder.reset();
    }

    // createNewDraft() stores the draft as well as returning it, and the two are compared as whole
    // records. The managers built without a name at the end find neither a pending draft nor a
    // project, so both lookups are limited to the owner.
    void newProjectIsAPendingDraftOfTheOwner() {
        ConfigLifecycleManager alice = manager("alice");
        const ConfigDraft draft = syncAwait(alice.createNewDraft());
        // fromString() gives a null id for text that is no UUID. The version check then asks for a
        // random one, version 4.
        QVERIFY(!QUuid::fromString(draft.draftId).isNull());
        QCOMPARE(QUuid::fromString(draft.draftId).version(), QUuid::Random);
        QCOMPARE(draft.userId, "alice");
        QVERIFY(draft.status == ConfigStatus::pending);
        QCOMPARE(draft.lastStep, "config");
        QCOMPARE(draft.createdAt, m_clock->now());
        QCOMPARE(*stored(draft.draftId), draft);
        QVERIFY(syncAwait(alice.hasPendingDraft()));
        QCOMPARE(syncAwait(alice.loadPendingDraft())->draftId, draft.draftId);
        QVERIFY(!syncAwait(manager().hasPendingDraft()));
        QVERIFY(syncAwait(manager().getAllProjects()).isEmpty());
    }

    void savingAndSteppingStampTheSave() {
        ConfigLifecycleManager m = manager();
        ConfigDraft draft = syncAwait(m.createNewDraft());
        // The clock moves before each write, so a stamp left over from the write before would no
        // longer match now().
        m_clock->advance();
        draft.city = "Abidjan";
        syncAwait(m.saveDraft(draft));
        QCOMPARE(stored(draft.draftId)->city, "Abidjan");
        QCOMPARE(stored(draft.draftId)->updatedAt, m_clock->now());
        m_clock->advance();
        // Takes the id and the step alone, so the city saved earlier must survive this write.
        syncAwait(m.setLastStep(draft.draftId, "metrics"));
        QCOMPARE(stored(draft.draftId)->lastStep, "metrics");
        QCOMPARE(stored(draft.draftId)->updatedAt, m_clock->now());
        QCOMPARE(stored(draft.draftId)->city, "Abidjan");
    }

    // Walks one project from pending to completed, back to pending and on to archived, moving the
    // clock before each change so that the stamps differ. A refused reopening gives an empty
    // optional, not an exception.
    void everyTransitionStoresItsStatus() {
        ConfigLifecycleManager m = manager();
        const ConfigDraft draft = syncAwait(m.createNewDraft());
        const QString id = draft.draftId;

        // Pending cannot be reopened.
        QVERIFY(!syncAwait(m.reopenCompleted(id)));
        QCOMPARE(*stored(id), draft);

        m_clock->advance();
        // Kept aside because the clock moves on, while the reopened draft must still carry this
        // time.
        const QDateTime completedAt = m_clock->now();
        // Completion turns the stored draft into a configuration whose project id is the draft id
        // and whose updatedAt is the completion time. The same configuration is also saved, as the
        // load below shows.
        const ProjectConfig config = syncAwait(m.completeDraft(*stored(id)));
        QVERIFY(stored(id)->status == ConfigStatus::completed);
        QCOMPARE(stored(id)->completedAt, completedAt);
        QCOMPARE(config.projectId, id);
        QCOMPARE(config.updatedAt, completedAt);
        QCOMPARE(*syncAwait(m_configs->load()), config);
        QCOMPARE(syncAwait(m.getAllHistory()).size(), 1);

        m_clock->advance();
        const std::optional<ConfigDraft> reopened = syncAwait(m.reopenCompleted(id));
        QVERIFY(reopened && reopened->status == ConfigStatus::pending);
        // Reopening keeps the completion time, so a filled completedAt does not mean that the
        // project is completed; the status decides.
        QCOMPARE(reopened->completedAt, completedAt);
        QCOMPARE(*stored(id), *reopened);
        QCOMPARE(stored(id)->updatedAt, m_clock->now());

        m_clock->advance();
        syncAwait(m.archiveDraft(id));
        QVERIFY(stored(id)->status == ConfigStatus::archived);
        QCOMPARE(stored(id)->updatedAt, m_clock->now());
        // An archived project is refused just as a pending one was, and its status stays as it is.
        QVERIFY(!syncAwait(m.reopenCompleted(id)));
        QVERIFY(stored(id)->status == ConfigStatus::archived);
        QVERIFY(!syncAwait(m.hasPendingDraft()));

        // A pending project archived straight away has no completion time.
        const ConfigDraft other = syncAwait(m.createNewDraft());
        syncAwait(m.archiveDraft(other.draftId));
        QVERIFY(stored(other.draftId)->status == ConfigStatus::archived);
        QVERIFY(!stored(other.draftId)->completedAt);
        // An unknown id passes without an exception and creates nothing, so the count below stays
        // at the two projects made here. It also shows that archived projects are still listed.
        syncAwait(m.archiveDraft("unknown"));
        QCOMPARE(syncAwait(m.getAllProjects()).size(), 2);
    }

    // The source is completed before it is copied. The copy must take over client, currency and
    // last step, yet start again as pending with no completion time.
    void duplicateCopiesTheProjectAndItsLiveRows() {
        ConfigLifecycleManager m = manager("alice");
        ConfigDraft source = syncAwait(m.createNewDraft());
        source.clientName = "Kouassi";
        source.currency = CurrencyType::fcfa;
        source.lastStep = "metrics";
        syncAwait(m.saveDraft(source));
        syncAwait(m.completeDraft(*stored(source.draftId)));
        const std::string sourceId = source.draftId.toStdString();
        sql([sourceId](SQLite::Database& db) {
            const QString id = QString::fromStdString(sourceId);
            // The two numbers are quantity and unit price: r1 is worth 2 x 1500 = 3000 and r2 4 x
            // 250 = 1000. The row "gone" has a deletion time, so it lies in the bin and must not
            // be copied.
            insertRow(db, "r1", id, 2, 1500);
            insertRow(db, "r2", id, 4, 250);
            insertRow(db, "gone", id, 1, 9, QString("2026-01-01T00:00:00.000"));
        });
        // Sets the copy's creation apart from the source's. A copy that kept the old createdAt
        // would fail the comparison with now().
        m_clock->advance(60000);

        const ConfigDraft copy = syncAwait(m.duplicateProject(source.draftId));
        QVERIFY(copy.draftId != source.draftId);
        QVERIFY(copy.status == ConfigStatus::pending);
        QCOMPARE(copy.lastStep, "metrics");
        QCOMPARE(copy.clientName, "Kouassi");
        QVERIFY(copy.currency == CurrencyType::fcfa);
        QCOMPARE(copy.userId, "alice");
        QVERIFY(!copy.completedAt);
        QCOMPARE(copy.createdAt, m_clock->now());
        QCOMPARE(copy.updatedAt, m_clock->now());
        QCOMPARE(*stored(copy.draftId), copy);
        QCOMPARE(syncAwait(m.getAllProjects()).first().draftId, copy.draftId);

        const QList<StoredRow> copied = rowsOf(copy.draftId);
        const QList<StoredRow> original = rowsOf(source.draftId);
        QCOMPARE(copied.size(), 2);
        QCOMPARE(original.size(), 2);
        for (qsizetype i = 0; i < copied.size(); ++i) {
            // The lists are paired by description: the content must match, but the copy needs a
            // row id of its own. Reusing "r1" would fail the UUID check as well.
            QVERIFY(copied[i].rowId != original[i].rowId);
            QVERIFY(!QUuid::fromString(copied[i].rowId).isNull());
            QCOMPARE(copied[i].description, original[i].description);
            QCOMPARE(copied[i].quantity, original[i].quantity);
            QCOMPARE(copied[i].unitPrice, original[i].unitPrice);
            QCOMPARE(copied[i].length, original[i].length);
        }
        // 3000 + 1000. Had the binned row come along, its 1 x 9 would make 4009 and the count 3.
        QCOMPARE(syncAwait(m.draftRepository().getProjectTotal(copy.draftId)), 4000.0);
        QCOMPARE(syncAwait(m.draftRepository().getProjectRowCount(copy.draftId)), 2);
    }

    // The copy is a new contract: the source's measurement book, certificates and variants stay
    // its own, while the bill's rows come with the zones they stand in.
    void duplicateCopiesTheBillWithoutTheContractRecords() {
        ConfigLifecycleManager m = manager();
        const ConfigDraft source = syncAwait(m.createNewDraft());
        const std::string sourceId = source.draftId.toStdString();
        const QString photoPath = m_folder->path() + QStringLiteral("/photo.jpg");
        {
            // The inner scope closes the file, so its bytes are written out before the project is
            // duplicated.
            QFile photo(photoPath);
            QVERIFY(photo.open(QIODevice::WriteOnly));
            photo.write("jpeg");
        }
        sql([sourceId, photoPath](SQLite::Database& db) {
            const QString id = QString::fromStdString(sourceId);
            // The first three stay bill rows, one for each way of standing in a zone. The last two
            // become accounting rows further down, and the copy must hold the first three alone.
            insertRow(db, "bill-kitchen", id, 2, 100);
            insertRow(db, "bill-salon", id, 3, 10);
            insertRow(db, "bill-lost-zone", id, 1, 5);
            insertRow(db, "certified", id, 1, 100);
            insertRow(db, "booked", id, 1, 100);
            // One zone that rows of the source stand in, one of the source that no row uses, and
            // one of another project. Just the first gets a counterpart in the copy.
            db.exec("INSERT INTO zones (zone_id, project_id, name, floor, description, created_at) "
                    "VALUES ('kitchen', '" +
                    sourceId +
                    "', 'Kitchen', 'Ground', 'tiled', "
                    "'2026-01-01T00:00:00.000'), ('unused', '" +
                    sourceId +
                    "', 'Attic', '', '', "
                    "'2026-01-01T00:00:00.000'), ('elsewhere', 'other', 'Hall', '', '', '')");
            // From here the rows differ in their zone: the kitchen row gets the id and name of a
            // source zone, the salon row a name alone, and the last one an id that belongs to
            // another project.
            db.exec("UPDATE computation_rows SET row_zone_id = 'kitchen', row_zone_name = "
                    "'Kitchen' WHERE row_id IN ('bill-kitchen', 'certified')");
            db.exec("UPDATE computation_rows SET row_zone_name = 'Salon' WHERE row_id = "
                    "'bill-salon'");
            db.exec("UPDATE computation_rows SET row_zone_id = 'elsewhere', row_zone_name = 'Hall' "
                    "WHERE row_id = 'bill-lost-zone'");
            db.exec("INSERT INTO sal_records (project_id, sal_number, current_amount, "
                    "total_amount, net_payable, row_count) VALUES ('" +
                    sourceId + "', 1, 100, 100, 100, 1)");
            // Ties the row to the certificate inserted above, whose id the database chose; it is
            // the only record in the table, so MAX(id) finds it.
            db.exec("UPDATE computation_rows SET is_accounting = 1, measurement_date = "
                    "'2026-02-01T10:00:00.000', sal_id = (SELECT MAX(id) FROM sal_records) "
                    "WHERE row_id = 'certified'");
            // Booked but not yet on a certificate. This row is not copied either, so an empty
            // sal_id is not enough to make a row part of the bill.
            db.exec("UPDATE computation_rows SET is_accounting = 1, measurement_date = "
                    "'2026-03-01T10:00:00.000' WHERE row_id = 'booked'");
            db.exec("INSERT INTO variant_records (id, project_id, description, "
                    "baseline_quantity, approved_quantity, unit_price) VALUES ('v1', '" +
                    sourceId + "', 'row bill-kitchen', 2, 2, 100)");
            // The path is bound rather than joined into the SQL, so a quote in the folder's name
            // cannot break the statement.
            SQLite::Statement photo(db, "INSERT INTO row_photos (photo_id, row_id, file_path) "
                                        "VALUES ('ph1', 'bill-kitchen', ?)");
            photo.bind(1, photoPath.toStdString());
            photo.exec();
        });
        // Everything the source holds, as text, to compare after the copy.
        const auto sourceRecords = [this, sourceId] {
            QStringList all;
            // The last two queries do not filter by the source: photos hang on rows, not on
            // projects, and the other zone belongs to "other". They mention ?1 just because
            // records() binds it.
            for (const char* query :
                 {"SELECT * FROM computation_rows WHERE project_id = ?1 ORDER BY row_id",
                  "SELECT * FROM zones WHERE project_id = ?1 ORDER BY zone_id",
                  "SELECT * FROM sal_records WHERE project_id = ?1 ORDER BY id",
                  "SELECT * FROM variant_records WHERE project_id = ?1 ORDER BY id",
                  "SELECT * FROM row_photos WHERE ?1 <> '' ORDER BY photo_id",
                  "SELECT * FROM zones WHERE project_id = 'other' AND ?1 <> ''"}) {
                all += records(query, sourceId);
            }
            return all;
        };
        const QStringList before = sourceRecords();

        const ConfigDraft copy = syncAwait(m.duplicateProject(source.draftId));

        // All columns are compared as text, so a change to one of the source's rows, zones,
        // certificates, variants or photo records shows here, and so does one to the other
        // project's zone.
        QCOMPARE(sourceRecords(), before);
        QFile photo(photoPath);
        QVERIFY(photo.open(QIODevice::ReadOnly));
        QCOMPARE(photo.readAll(), QByteArray("jpeg"));
        const std::string copyId = copy.draftId.toStdString();
        // Each record reads: description, accounting flag, 1 if the date is NULL, 1 if the
        // certificate is NULL, zone name, the zone found by the join or "-", and 1 if the zone id
        // is empty or one of the two named. The kitchen row's closing 0 thus means a new zone id,
        // under which the join finds Kitchen/Ground/tiled in the copy's own project.
        const QStringList copied = records(
            "SELECT r.description, r.is_accounting, r.measurement_date IS NULL, r.sal_id IS NULL, "
            "r.row_zone_name, COALESCE(z.name || '/' || z.floor || '/' || z.description, '-'), "
            "r.row_zone_id IN ('', 'kitchen', 'elsewhere') FROM computation_rows r LEFT JOIN "
            "zones z ON z.zone_id = r.row_zone_id AND z.project_id = r.project_id WHERE "
            "r.project_id = ?1 ORDER BY r.description",
            copyId);
        // The kitchen row stands in the copy's own kitchen; a zone the source does not hold is
        // not carried over, and a fixed zone name keeps its name.
        QCOMPARE(copied, QStringList({u"row bill-kitchen|0|1|1|Kitchen|Kitchen/Ground/tiled|0"_qs,
                                      u"row bill-lost-zone|0|1|1|Hall|-|1"_qs,
                                      u"row bill-salon|0|1|1|Salon|-|1"_qs}));
        // One zone, and no certificate, variant line or photo of its own.
        QCOMPARE(records("SELECT (SELECT COUNT(*) FROM zones WHERE project_id = ?1) || '/' || "
                         "(SELECT COUNT(*) FROM sal_records WHERE project_id = ?1) || '/' || "
                         "(SELECT COUNT(*) FROM variant_records WHERE project_id = ?1) || '/' || "
                         "(SELECT COUNT(*) FROM row_photos WHERE row_id IN (SELECT row_id FROM "
                         "computation_rows WHERE project_id = ?1))",
                         copyId),
                 QStringList{u"1/0/0/0"_qs});
    }

    // A discarded project counts as missing, just like an id that never existed: both end in the
    // same error, and no half-made copy may be left in the project list.
    void duplicatingAMissingProjectFailsAndStoresNothing() {
        ConfigLifecycleManager m = manager();
        const ConfigDraft deleted = syncAwait(m.createNewDraft());
        syncAwait(m.discardDraft(deleted.draftId));
        for (const QString& id : {QString("unknown"), deleted.draftId}) {
            try {
                syncAwait(m.duplicateProject(id));
                // QFAIL ends the test, so this line is reached just when the call did not throw.
                QFAIL("the duplicate should fail");
            } catch (const AppException&) {
                // This handler stands before the one for std::exception, so that an AppException
                // is told apart from the plain failure expected here.
                QFAIL("a missing source is a plain failure");
            } catch (const std::exception& e) {
                QCOMPARE(QString::fromUtf8(e.what()), "Source project not found");
            }
        }
        QVERIFY(syncAwait(m.getAllProjects()).isEmpty());
    }

    void discardSendsProjectAndRowsToTheBinTogether() {
        ConfigLifecycleManager m = manager();
        const ConfigDraft draft = syncAwait(m.createNewDraft());
        const std::string id = draft.draftId.toStdString();
        sql([id](SQLite::Database& db) {
            insertRow(db, "a", QString::fromStdString(id), 1, 1);
            insertRow(db, "b", QString::fromStdString(id), 1, 1);
        });
        m_clock->advance();
        syncAwait(m.discardDraft(draft.draftId));
        // UNION ALL keeps equal values. A plain UNION would merge the three identical stamps into
        // one and the count would fail.
        const QStringList stamps = sql([](SQLite::Database& db) {
            QStringList list;
            SQLite::Statement s(db, "SELECT deleted_at FROM config_drafts UNION ALL "
                                    "SELECT deleted_at FROM computation_rows");
            while (s.executeStep()) {
                list.append(QString::fromStdString(s.getColumn(0).getString()));
            }
            return list;
        });
        // One project and two rows, all with the same time. A row left out of the bin would have
        // no stamp and lower the second count.
        QCOMPARE(stamps.size(), 3);
        QCOMPARE(stamps.count(toIsoText(m_clock->now())), 3);
        QVERIFY(!stored(draft.draftId));
        QVERIFY(!syncAwait(m.hasPendingDraft()));
    }

    // A repository error must reach the manager's caller as an AppDatabaseException, with the
    // message of the step that failed.
    void storeFailuresPassThrough() {
        ConfigLifecycleManager m = manager();
        sql([](SQLite::Database& db) { db.exec("DROP TABLE config_drafts"); });
        try {
            syncAwait(m.createNewDraft());
            QFAIL("the save should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to save config draft");
        }
        try {
            // The draft need not exist. Archiving loads it before writing anything, so the message
            // is that of the load and not of a save.
            syncAwait(m.archiveDraft("x"));
            QFAIL("the load should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to load draft by id");
        }
    }
};

// Runs the test slots under a QCoreApplication, so no display is needed. The .moc include after it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestConfigLifecycleManager)
#include "tst_config_lifecycle_manager.moc"
