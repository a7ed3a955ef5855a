/*
 * Checks how drafts and the project configuration are stored, on a temporary database and with a
 * clock the tests move by hand. Drafts are saved through `saveDraft`, which spaces their times,
 * and computation rows are inserted directly as fixtures. The tests then cover owner scoping,
 * ordering by last save, soft deletion under a shared stamp, project totals, and the message
 * carried by each failure. Raw SQL is used to damage or age records, or to drop tables, where the
 * repositories offer no way to reach such a state.
 */
#include "core/errors/app_exceptions.h"
#include "core/utils/iso_date_time.h"
#include "data/database/database_helper.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "data/repositories/owner_scope.h"
#include "data/repositories/project_config_repository_impl.h"
#include "support/manual_clock.h"
#include "support/row_fixture.h"
#include "support/sqlite_inspect.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QtTest>

using namespace RowFixture;

class TestProjectStores : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<DatabaseHelper> m_db;
    // Shared with the draft repository, so moving it here changes the times that the repository
    // writes.
    std::shared_ptr<ManualClock> m_clock;
    std::unique_ptr<ConfigDraftRepositoryImpl> m_drafts;
    std::unique_ptr<ProjectConfigRepositoryImpl> m_configs;

    // A draft saved at the clock's time, which then moves on a second.
    ConfigDraft saveDraft(const QString& id, const QString& owner,
                          ConfigStatus status = ConfigStatus::pending) {
        ConfigDraft draft = ConfigDraft::empty(id, owner, m_clock->now());
        draft.status = status;
        draft.clientName = "Client " + id;
        syncAwait(m_drafts->saveDraft(draft));
        // Gives each draft its own save time. Without this step, drafts saved in one test would
        // tie and their order in the lists would not be defined.
        m_clock->advance();
        // This is the value built in memory, not one read back, so a test can compare it with the
        // stored record.
        return draft;
    }

    template <typename Work> auto sql(Work work) { return syncAwait(m_db->run(work)); }

    // Keeps the order of the list, so one comparison checks both which drafts came back and how
    // they were sorted.
    QStringList ids(const QList<ConfigDraft>& drafts) {
        QStringList list;
        for (const ConfigDraft& d : drafts) {
            list.append(d.draftId);
        }
        return list;
    }

private slots:
    // Qt Test calls this before each test function, so no draft or clock change carries over from
    // one test to the next.
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders());
        m_clock = std::make_shared<ManualClock>();
        m_drafts = std::make_unique<ConfigDraftRepositoryImpl>(*m_db, m_clock);
        m_configs = std::make_unique<ProjectConfigRepositoryImpl>(*m_db);
    }
    // The repositories go before the database they were built on, and the folder goes last because
    // the database was opened from it.
    void cleanup() {
        m_drafts.reset();
        m_configs.reset();
        m_db.reset();
        m_folder.reset();
    }

    // A local owner has two spellings, the empty text and 'offline-user', and both are written
    // into the clause itself. Its argument list is therefore empty, while an account has one
    // placeholder and one argument. The two functions must stay in step, or a query would bind the
    // wrong number of values.
    void ownerScopeClauses() {
        QVERIFY(OwnerScope::isLocal("") && OwnerScope::isLocal("offline-user"));
        QVERIFY(!OwnerScope::isLocal("user-7"));
        QCOMPARE(OwnerScope::clause(""), "user_id IN ('', 'offline-user')");
        QCOMPARE(OwnerScope::clause("user-7"), "user_id = ?");
        QVERIFY(OwnerScope::args("offline-user").isEmpty());
        QCOMPARE(OwnerScope::args("user-7"), QVariantList{"user-7"});
    }

    void eachOwnerSeesItsOwnScope() {
        saveDraft("guest", "");
        saveDraft("offline", "offline-user");
        saveDraft("alice-1", "alice");
        saveDraft("bob-1", "bob", ConfigStatus::completed);
        // The two local spellings share one list, with the newest save first: 'offline' was saved
        // one second after 'guest'.
        QCOMPARE(ids(syncAwait(m_drafts->getAllDrafts(""))), (QStringList{"offline", "guest"}));
        QCOMPARE(ids(syncAwait(m_drafts->getAllDrafts("offline-user"))),
                 (QStringList{"offline", "guest"}));
        QCOMPARE(ids(syncAwait(m_drafts->getAllDrafts("alice"))), QStringList{"alice-1"});
        QVERIFY(syncAwait(m_drafts->getAllHistory("alice")).isEmpty());
        // Bob does have a draft, but it is completed, so it does not count as pending.
        QVERIFY(!syncAwait(m_drafts->hasPendingDraft("bob")));
        QVERIFY(syncAwait(m_drafts->hasPendingDraft("alice")));
        // An identifier that looks like SQL is just a value.
        QVERIFY(syncAwait(m_drafts->getAllDrafts("' OR '1'='1")).isEmpty());
        // Opening by identifier is not scoped: the caller already holds the project.
        QVERIFY(syncAwait(m_drafts->loadDraftById("bob-1")));
    }

    void listsOrderByLastSaveAndHistoryKeepsClosedOnes() {
        saveDraft("a", "", ConfigStatus::completed);
        saveDraft("b", "", ConfigStatus::pending);
        saveDraft("c", "", ConfigStatus::archived);
        saveDraft("d", "", ConfigStatus::active);
        QCOMPARE(ids(syncAwait(m_drafts->getAllDrafts(""))), (QStringList{"d", "c", "b", "a"}));
        // Only the completed and archived drafts are history. The pending and active ones appear
        // in the full list alone.
        QCOMPARE(ids(syncAwait(m_drafts->getAllHistory(""))), (QStringList{"c", "a"}));
        // A new last step is a save: the project moves to the top.
        syncAwait(m_drafts->updateLastStep("a", "metrics"));
        const QList<ConfigDraft> all = syncAwait(m_drafts->getAllDrafts(""));
        QCOMPARE(all.first().draftId, "a");
        QCOMPARE(all.first().lastStep, "metrics");
        // The clock has not moved since the step was updated, so the new save time equals its
        // current time. The client name checked next shows that the other fields were left alone.
        QCOMPARE(all.first().updatedAt, m_clock->now());
        QCOMPARE(all.first().clientName, "Client a");
    }

    // The draft is saved as completed first, so it can be found as pending only because of the
    // 'draft' text written over its status.
    void legacyDraftStatusCountsAsPending() {
        saveDraft("old", "", ConfigStatus::completed);
        sql([](SQLite::Database& db) {
            db.exec("UPDATE config_drafts SET status = 'draft' WHERE draft_id = 'old'");
        });
        QVERIFY(syncAwait(m_drafts->hasPendingDraft("")));
        const std::optional<ConfigDraft> pending = syncAwait(m_drafts->loadPendingDraft(""));
        QVERIFY(pending);
        // The old text is accepted by the query and also converted when read: the loaded draft has
        // the pending status, not an unknown one.
        QCOMPARE(pending->draftId, "old");
        QCOMPARE(debugName(pending->status), debugName(ConfigStatus::pending));
    }

    // A soft-deleted draft cannot be loaded by its id, yet saving it again under that id clears
    // the deletion mark and stores the new values.
    void savingReplacesAndRevivesTheRecord() {
        ConfigDraft draft = saveDraft("p", "");
        sql([](SQLite::Database& db) {
            db.exec("UPDATE config_drafts SET is_deleted = 1, deleted_at = 'x'");
        });
        QVERIFY(!syncAwait(m_drafts->loadDraftById("p")));
        draft.city = "Lyon";
        syncAwait(m_drafts->saveDraft(draft));
        const std::optional<ConfigDraft> loaded = syncAwait(m_drafts->loadDraftById("p"));
        QVERIFY(loaded);
        QCOMPARE(loaded->city, "Lyon");
        // Counts the records without a deletion stamp. The stamp 'x' must be gone, and the save
        // must not have left a second live record.
        QCOMPARE(sql([](SQLite::Database& db) {
                     return SqliteInspect::count(db, "SELECT COUNT(*) FROM config_drafts "
                                                     "WHERE deleted_at IS NULL");
                 }),
                 1);
    }

    // Quotes, comment marks and wildcards must be stored as plain values. Whole objects are
    // compared, so a change in any compared field would show, and the clock stays still so that a
    // time taken during the save equals the draft's own.
    void textsWithQuotesAndSqlRoundTripVerbatim() {
        ConfigDraft draft = ConfigDraft::empty("q", "", m_clock->now());
        draft.clientName = "Robert'); DROP TABLE config_drafts;--";
        draft.clientSurname = "\"O'Neil\" %_";
        draft.country = "Côte d'Ivoire";
        draft.technicianRccm = "CI-ABJ-2026-B-123; --";
        syncAwait(m_drafts->saveDraft(draft));
        QCOMPARE(*syncAwait(m_drafts->loadDraftById("q")), draft);
        // The configuration is written by another repository, so the same texts make the round
        // trip a second time through its statements.
        ProjectConfig config = draft.toProjectConfig();
        syncAwait(m_configs->save(config));
        QCOMPARE(*syncAwait(m_configs->load()), config);
    }

    void deleteMovesProjectAndLiveRowsUnderOneStamp() {
        saveDraft("p", "");
        saveDraft("other", "");
        sql([](SQLite::Database& db) {
            insertRow(db, "r1", "p", 2, 10);
            insertRow(db, "r2", "p", 1, 5);
            insertRow(db, "r3", "p", 3, 1);
            // This row was deleted before its project, under an earlier stamp. It must stay out of
            // the figures and keep that stamp when the project is deleted.
            insertRow(db, "r4", "p", 1, 100, QString("2026-01-01T00:00:00.000"));
            insertRow(db, "x1", "other", 1, 1);
        });
        // 2 × 10 + 1 × 5 + 3 × 1 = 28. Counting the deleted row would give 128.
        QCOMPARE(syncAwait(m_drafts->getProjectTotal("p")), 28.0);
        QCOMPARE(syncAwait(m_drafts->getProjectRowCount("p")), 3);
        // The 7 milliseconds check that the stamp is written with three padded digits, as .007.
        m_clock->set(QDateTime(QDate(2026, 3, 5), QTime(14, 0, 0, 7)));
        syncAwait(m_drafts->deleteDraft("p"));
        const QString stamp = "2026-03-05T14:00:00.007";
        const QStringList marks = sql([](SQLite::Database& db) {
            QStringList values;
            for (const char* row : {"r1", "r2", "r3", "r4", "x1"}) {
                // A missing deletion time reads as empty text, which is why the live row gives "0
                // " with a trailing space.
                values << rowValue(db, row, "is_deleted") + " " + rowValue(db, row, "deleted_at");
            }
            SQLite::Statement draft(db, "SELECT is_deleted || ' ' || deleted_at || ' ' || status "
                                        "FROM config_drafts WHERE draft_id = 'p'");
            draft.executeStep();
            values << QString::fromStdString(draft.getColumn(0).getString());
            return values;
        });
        // The live rows and the draft carry the very same stamp, and r4 keeps its older one. That
        // equality is what tells rows deleted with the project from rows deleted earlier. The
        // draft's status stays pending, since deletion is recorded apart from it.
        QCOMPARE(marks,
                 (QStringList{"1 " + stamp, "1 " + stamp, "1 " + stamp, "1 2026-01-01T00:00:00.000",
                              "0 ", "1 " + stamp + " pending"}));
        QCOMPARE(ids(syncAwait(m_drafts->getAllDrafts(""))), QStringList{"other"});
        // The rows are still in the table, but being marked as deleted takes them out of both
        // figures.
        QCOMPARE(syncAwait(m_drafts->getProjectTotal("p")), 0.0);
        QCOMPARE(syncAwait(m_drafts->getProjectRowCount("p")), 0);
        // An unknown identifier is no failure.
        syncAwait(m_drafts->deleteDraft("nobody"));
    }

    // One read gives every listed project's figures as the per-project reads give them: live
    // rows only, the owner's live projects only, none for a project without rows.
    void projectFiguresInOneRead() {
        saveDraft("p", "");
        saveDraft("empty", "offline-user");
        saveDraft("binned", "");
        saveDraft("alice-1", "alice");
        sql([](SQLite::Database& db) {
            insertRow(db, "r1", "p", 2, 10);
            insertRow(db, "r2", "p", 1, 5);
            insertRow(db, "r3", "p", 1, 100, QString("2026-01-01T00:00:00.000"));
            insertRow(db, "b1", "binned", 1, 7);
            insertRow(db, "a1", "alice-1", 4, 0.5);
            // The row's project has no draft, so it belongs to no owner and must not add an entry.
            insertRow(db, "orphan", "no-project", 1, 1);
        });
        syncAwait(m_drafts->deleteDraft("binned"));
        const QHash<QString, ProjectFigures> local = syncAwait(m_drafts->getProjectFigures(""));
        // Only 'p' has an entry: 2 × 10 + 1 × 5 = 25 over two live rows. 'empty' has no rows and
        // so no entry at all, rather than a zero one, which callers must allow for when they look
        // up a project.
        QCOMPARE(local, (QHash<QString, ProjectFigures>{{"p", {2, 25.0}}}));
        QCOMPARE(local.value("p").total, syncAwait(m_drafts->getProjectTotal("p")));
        QCOMPARE(local.value("p").rowCount, syncAwait(m_drafts->getProjectRowCount("p")));
        // Both local spellings must give the same figures, just as they give the same list of
        // drafts.
        QCOMPARE(syncAwait(m_drafts->getProjectFigures("offline-user")), local);
        QCOMPARE(syncAwait(m_drafts->getProjectFigures("alice")),
                 (QHash<QString, ProjectFigures>{{"alice-1", {1, 2.0}}}));
        QVERIFY(syncAwait(m_drafts->getProjectFigures("bob")).isEmpty());

        // Unlike the per-project reads, which fall back to zero, this read reports its failure.
        sql([](SQLite::Database& db) { db.exec("DROP TABLE computation_rows"); });
        try {
            syncAwait(m_drafts->getProjectFigures(""));
            QFAIL("the figures should not read without their table");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to load project figures");
        }
    }

    void failedDeleteLeavesBothTablesAsTheyWere() {
        saveDraft("p", "");
        sql([](SQLite::Database& db) {
            insertRow(db, "r1", "p", 1, 1);
            // Lets the draft's own record be changed but rejects any update of a row, so the
            // delete fails with only part of its work possible.
            db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON computation_rows "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        });
        try {
            syncAwait(m_drafts->deleteDraft("p"));
            QFAIL("the delete should fail");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to delete draft");
            // The message is fixed text for the operation, and SQLite's own reason is kept in the
            // details.
            QVERIFY(e.details()->contains("refused"));
        }
        // The draft still loads and its row still counts, so both tables are changed in one
        // transaction or not at all.
        QVERIFY(syncAwait(m_drafts->loadDraftById("p")));
        QCOMPARE(syncAwait(m_drafts->getProjectRowCount("p")), 1);
    }

    // A list leaves out a record whose date cannot be read and returns the rest. Loading that
    // record by its id fails instead, because there is nothing else to return.
    void oneUnreadableRecordDoesNotHideTheOthers() {
        saveDraft("good", "", ConfigStatus::completed);
        saveDraft("bad", "", ConfigStatus::completed);
        saveDraft("pending", "");
        sql([](SQLite::Database& db) {
            db.exec("UPDATE config_drafts SET updated_at = 'garbled' WHERE draft_id = 'bad'");
        });
        QCOMPARE(ids(syncAwait(m_drafts->getAllDrafts(""))), (QStringList{"pending", "good"}));
        // 'pending' is missing for another reason: it is not closed, so it is not history.
        QCOMPARE(ids(syncAwait(m_drafts->getAllHistory(""))), QStringList{"good"});
        try {
            syncAwait(m_drafts->loadDraftById("bad"));
            QFAIL("the damaged record should not read");
        } catch (const AppDatabaseException& e) {
            QCOMPARE(e.message(), "Failed to load draft by id");
        }
    }

    void failuresCarryTheirMessage() {
        sql([](SQLite::Database& db) { db.exec("DROP TABLE config_drafts"); });
        // Awaits the task and returns the text of its failure. Both returns must have the same
        // type for the lambda to compile, hence the explicit QString. The empty text means that
        // nothing was thrown, and it matches none of the expected messages.
        const auto messageOf = [](auto task) {
            try {
                syncAwait(std::move(task));
            } catch (const AppDatabaseException& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(messageOf(m_drafts->getAllDrafts("")), "Failed to load all drafts");
        QCOMPARE(messageOf(m_drafts->getAllHistory("")), "Failed to load history");
        QCOMPARE(messageOf(m_drafts->hasPendingDraft("")), "Failed to check for pending draft");
        QCOMPARE(messageOf(m_drafts->loadPendingDraft("")), "Failed to load pending draft");
        QCOMPARE(messageOf(m_drafts->saveDraft(ConfigDraft::empty("x", ""))),
                 "Failed to save config draft");
        QCOMPARE(messageOf(m_drafts->updateLastStep("x", "config")), "Failed to update last_step");
        // The drafts table is already gone, so neither table that describes a project can be read
        // from here on.
        sql([](SQLite::Database& db) { db.exec("DROP TABLE computation_rows"); });
        // The figures never fail: a project that cannot be read shows as empty.
        QCOMPARE(syncAwait(m_drafts->getProjectTotal("p")), 0.0);
        QCOMPARE(syncAwait(m_drafts->getProjectRowCount("p")), 0);
    }

    void configSaveKeepsTheDraftInStep() {
        const ConfigDraft draft = saveDraft("p", "");
        // Saving a draft does not create a configuration: there is none until one is saved.
        QVERIFY(!syncAwait(m_configs->load()));
        // Designated initialisers have to follow the order in which the fields are declared.
        // Fields not named here are expected to keep the draft's values.
        const ProjectConfig config = draft.toProjectConfig().copyWith(
            {.currency = CurrencyType::usd, .hourlyRate = 30, .kSg = 0.12, .kUi = 0.08});
        syncAwait(m_configs->save(config));
        QCOMPARE(*syncAwait(m_configs->load()), config);
        // The currency, the hourly rate and both coefficients were copied into the draft when the
        // configuration was saved, without any call to the draft repository.
        const ConfigDraft stepped = *syncAwait(m_drafts->loadDraftById("p"));
        QCOMPARE(debugName(stepped.currency), debugName(CurrencyType::usd));
        QCOMPARE(stepped.hourlyRate, 30.0);
        QCOMPARE(stepped.kSg, 0.12);
        QCOMPARE(stepped.kUi, 0.08);
        // Copying these values does not count as a save of the draft, so the project keeps its
        // place in lists sorted by last save.
        QCOMPARE(stepped.updatedAt, draft.updatedAt);
    }
};

QTEST_GUILESS_MAIN(TestProjectStores)
#include "tst_project_stores.moc"
