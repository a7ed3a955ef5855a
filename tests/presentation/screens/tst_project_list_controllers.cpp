/*
 * Drives the dashboard, history and recycle bin controllers against SQLite files in a temporary
 * folder and checks what their models, messages and stored projects show. Each test gets a new
 * folder, clock and stores from init(), usually seeds projects through fixture(), makes a
 * controller through controller(), and waits for its run... coroutines with syncAwait. The
 * controllers reach the store, the bin, the texts and the activation through the callbacks of
 * cells(), which read the test's members when called. A test can therefore swap a member halfway
 * and make an existing controller meet a failing store, another store or another language.
 * Reloading is part of most scenarios, since the models are compared after a load or after an
 * action that refreshes them.
 */
#include "core/constants/app_constants.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/number_formatter.h"
#include "data/database/database_helper.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "data/repositories/project_config_repository_impl.h"
#include "data/repositories/recycle_bin_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/screens/dashboard/project_dashboard_controller.h"
#include "presentation/screens/history/history_controller.h"
#include "presentation/screens/recycle_bin/recycle_bin_controller.h"
#include "presentation/theme/app_theme.h"
#include "presentation/widgets/common/snack_bar_helper.h"
#include "support/manual_clock.h"
#include "support/row_fixture.h"
#include "support/store_gate.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QtTest>

#include <SQLiteCpp/Statement.h>
#include <memory>

namespace {

// Expected messages are looked up here, so they stay English while a test sets m_texts to French
// to check that a text follows the user's language.
const AppLocalizations english = AppLocalizations::of(QStringLiteral("en"));

// Finds the role number by searching roleNames() for its name, the way a QML delegate addresses
// it. QHash::key() gives 0, which is Qt::DisplayRole, for a name the model does not list, so a
// misspelt role reads the display role instead of stopping the test.
QVariant roleOf(const QAbstractItemModel& model, int row, const char* role) {
    const QHash<int, QByteArray> names = model.roleNames();
    return model.data(model.index(row, 0), names.key(role));
}

// Reads one role from top to bottom as text, so one comparison checks both the values and the
// order of the rows. Booleans come out as "true" and "false" and numbers as digits, which is why
// the expected lists below hold strings such as "2" or "true".
QStringList column(const QAbstractItemModel& model, const char* role) {
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        values.append(roleOf(model, row, role).toString());
    }
    return values;
}

// One store on a temporary folder; a second helper on the same file reads what the first wrote.
struct Store {
    explicit Store(DatabaseHelper& db, std::shared_ptr<ManualClock> clock)
        : drafts(std::make_shared<ConfigDraftRepositoryImpl>(db, clock))
        , configs(std::make_shared<ProjectConfigRepositoryImpl>(db))
        , manager(std::make_shared<ConfigLifecycleManager>(drafts, configs, QString(), clock)) {}

    // Members are initialised in the order they are declared here, not in the order of the
    // initialiser list. The manager is built from the other two, so it has to stay last.
    std::shared_ptr<ConfigDraftRepositoryImpl> drafts;
    std::shared_ptr<ProjectConfigRepositoryImpl> configs;
    std::shared_ptr<ConfigLifecycleManager> manager;
};

} // namespace

// The dashboard's, the history's and the recycle bin's rules on a real store: a guest's pending,
// completed and archived projects in euro and US dollar, with rows.
class TestProjectListControllers : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> m_folder;
    // Shared by both stores and the bin, so advancing it once moves the time for all of them. The
    // tests rely on it for the order of the lists, which goes by time.
    std::shared_ptr<ManualClock> m_clock;
    std::unique_ptr<DatabaseHelper> m_db;
    std::unique_ptr<Store> m_store;
    // Helper and store whose database cannot be opened, built for each test by init() and used by
    // the lifecycle callback only while m_useBroken is true.
    std::unique_ptr<DatabaseHelper> m_brokenDb;
    std::unique_ptr<Store> m_broken;
    // Replaced during binEmptyAndFailures() to make the bin fail and then work again. The
    // recycleBin callback hands out whichever repository is here at that moment.
    std::shared_ptr<RecycleBinRepository> m_bin;
    bool m_useBroken = false;
    // Another store to read from, for the loads that must not wait behind a held one.
    std::shared_ptr<ConfigLifecycleManager> m_otherManager;
    // When false, the activation callback answers with an error text instead of nullopt, as if the
    // store had refused the active project.
    bool m_activationWorks = true;
    AppLocalizations m_texts = english;
    // The projects handed to the activation callback, in call order. A refused activation is
    // recorded too, since the callback appends before it answers.
    QList<ProjectConfig> m_activated;
    // Gives the controllers a context item through its contentItem(). It is not rebuilt between
    // tests, unlike the stores.
    QQuickWindow m_window;
    // Lives as long as the test object, so a message outlasts the controller that showed it, as
    // deleteThenUndo() needs. init() dismisses what an earlier test left.
    SnackBarHelper m_snacks;

    // Wires a controller to this test object. The lambdas capture this and not the present values,
    // so changing m_useBroken, m_otherManager, m_bin or m_texts takes effect on a controller that
    // already exists. Copying the pointers here instead would make the tests that switch stores
    // halfway pass or fail against the wrong one.
    ProjectScreenCells cells() {
        return ProjectScreenCells{
            .lifecycle =
                [this] {
                    // Takes precedence over m_useBroken, so a test that sets it has to reset it
                    // before m_useBroken can have an effect.
                    if (m_otherManager) {
                        return m_otherManager;
                    }
                    return m_useBroken ? m_broken->manager : m_store->manager;
                },
            .recycleBin = [this] { return m_bin; },
            .activateProject = [this](ProjectConfig config) -> QCoro::Task<std::optional<QString>> {
                m_activated.append(config);
                // Nullopt stands for success. The error text is turned by the controller into the
                // user's wording: openingWhenActivationFails() expects the "storeFileBusy" text
                // for it, not this string.
                co_return m_activationWorks ? std::nullopt
                                            : std::optional<QString>(u"database is locked"_qs);
            },
            .texts = [this] { return m_texts; },
            .snacks = &m_snacks,
        };
    }

    // The controller holds callbacks into this test object and a pointer to m_snacks, so it must
    // not outlive them. Tests keep it in a local variable, which ends before cleanup() takes the
    // stores down.
    template <typename Controller> std::unique_ptr<Controller> controller() {
        auto made = std::make_unique<Controller>(cells());
        made->setContext(m_window.contentItem());
        return made;
    }

    // Runs a piece of SQL work on the main store and waits for it, so the change is in the file
    // before the next line of the test. It reaches states that the tests set up directly, such as
    // a row with a chosen deletion time.
    template <typename Work> void sql(Work work) { syncAwait(m_db->run(work)); }

    // A project saved at the clock's time, which then moves on a second.
    ConfigDraft project(const QString& id, ConfigStatus status, const QString& step,
                        CurrencyType currency = CurrencyType::eur, const QString& client = {}) {
        ConfigDraft draft = ConfigDraft::empty(id, QString(), m_clock->now());
        draft.status = status;
        draft.lastStep = step;
        draft.currency = currency;
        draft.clientName = client;
        // Only a completed project gets a completion time. One saved straight as archived has
        // none, and the history then shows no completion line for it.
        if (status == ConfigStatus::completed) {
            draft.completedAt = m_clock->now();
        }
        syncAwait(m_store->drafts->saveDraft(draft));
        // Gives the next project a later time. With equal times the newest-first order that the
        // tests compare would not be settled.
        m_clock->advance();
        return draft;
    }

    // Adds a row whose total is quantity times price: 4 at 25 makes the 100 dollars expected for
    // "done". The clock does not move, so adding rows leaves the order of the projects alone.
    void row(const QString& id, const QString& projectId, double quantity, double price) {
        sql([=](SQLite::Database& db) {
            RowFixture::insertRow(db, id, projectId, quantity, price);
        });
    }

    // Oldest first, so the dashboard lists them newest first: archived, completed-config,
    // completed, draft, active.
    void fixture() {
        // The rows below give "active" 2 × 10 + 1 × 5 = 25 EUR, "done" 4 × 25 = 100 USD and
        // "shelved" 50 EUR, while "draft" and "done-config" have none. Many expected counts and
        // totals in this class follow from these numbers, so a change here has to be carried
        // through to them.
        project("active", ConfigStatus::pending, "metrics", CurrencyType::eur, "Rossi");
        // Built by hand because project() sets no place. It also keeps the last step that empty()
        // gives, which makes it the pending project still in set-up, and it has no client name, so
        // the card falls back to "New Project".
        ConfigDraft draft = ConfigDraft::empty("draft", QString(), m_clock->now());
        draft.city = "Lyon";
        draft.country = "France";
        syncAwait(m_store->drafts->saveDraft(draft));
        m_clock->advance();
        project("done", ConfigStatus::completed, "metrics", CurrencyType::usd, "Bianchi");
        project("done-config", ConfigStatus::completed, "config", CurrencyType::eur, "Verdi");
        project("shelved", ConfigStatus::archived, "metrics", CurrencyType::eur, "Neri");
        row("a1", "active", 2, 10);
        row("a2", "active", 1, 5);
        row("d1", "done", 4, 25);
        row("s1", "shelved", 1, 50);
    }

    // A failure shows in red, worded by its cause in the user's language.
    bool failureShown(const QString& cause = english.lookup(u"storeNotSaved")) const {
        return m_snacks.showing() && m_snacks.hasBackgroundColor() &&
               m_snacks.backgroundColor() == AppTheme::failure() && m_snacks.message() == cause;
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so rows of the same
    // table do not see each other's changes. The folder comes first because the helpers work
    // inside it, and the helpers come before the stores built on them.
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_clock = std::make_shared<ManualClock>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders(), m_clock);
        m_store = std::make_unique<Store>(*m_db, m_clock);
        m_bin =
            std::make_shared<RecycleBinRepository>(*m_db, QString(), m_folder->folders(), m_clock);
        // A documents folder whose database file is a folder: every statement fails.
        QDir(m_folder->path()).mkpath(QStringLiteral("broken/quillbrook.db"));
        m_brokenDb = std::make_unique<DatabaseHelper>(
            std::make_shared<FixedAppFolders>(m_folder->filePath("broken"), m_folder->path()),
            m_clock);
        m_broken = std::make_unique<Store>(*m_brokenDb, m_clock);
        m_useBroken = false;
        m_otherManager.reset();
        m_activationWorks = true;
        m_texts = english;
        m_activated.clear();
        m_snacks.dismiss();
    }

    // Takes things down in the reverse order of use: the bin and the stores were built on the
    // helpers, so they go before them, and the folder goes last because the database files lie in
    // it.
    void cleanup() {
        m_otherManager.reset();
        m_bin.reset();
        m_broken.reset();
        m_brokenDb.reset();
        m_store.reset();
        m_db.reset();
        m_folder.reset();
    }

    // Counts over the whole list, the filter's cards in list order, one total per currency
    // over the projects not archived, and the empty state each filter shows.
    void dashboardCountsFiltersAndTotals_data() {
        // The rows expect "all" and an unknown filter to list the same cards, yet only "all" gets
        // the folder icon. The offer to create a project comes with "pending" and "all" alone.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("emptyIcon");
        QTest::addColumn<bool>("offersCreate");
        QTest::newRow("pending") << "pending" << QStringList{"draft", "active"} << "checkCircle"
                                 << true;
        QTest::newRow("all") << "all"
                             << QStringList{"shelved", "done-config", "done", "draft", "active"}
                             << "folderOpen" << true;
        QTest::newRow("completed")
            << "completed" << QStringList{"done-config", "done"} << "checkCircle" << false;
        QTest::newRow("archived") << "archived" << QStringList{"shelved"} << "archive" << false;
        QTest::newRow("unknown keeps all")
            << "other" << QStringList{"shelved", "done-config", "done", "draft", "active"}
            << "checkCircle" << false;
    }

    void dashboardCountsFiltersAndTotals() {
        QFETCH(QString, filter);
        QFETCH(QStringList, cards);
        QFETCH(QString, emptyIcon);
        QFETCH(bool, offersCreate);
        fixture();
        auto dashboard = controller<ProjectDashboardController>();
        // Attached before the first load, so that it watches the model's signals while the list is
        // filled. By default the tester reports a broken model rule as a failure of the running
        // test.
        QAbstractItemModelTester cardsTester(dashboard->cards());
        QAbstractItemModelTester chipsTester(dashboard->chips());
        // A controller counts as loading from its creation, before runLoad() is called, so an
        // empty list is not mistaken for a store without projects.
        QVERIFY(dashboard->loading());
        QVERIFY(syncAwait(dashboard->runLoad()));
        QVERIFY(!dashboard->loading());
        QCOMPARE(dashboard->totalCount(), 5);
        QCOMPARE(dashboard->pendingCount(), 2);
        QCOMPARE(dashboard->completedCount(), 2);
        QCOMPARE(dashboard->archivedCount(), 1);
        QVERIFY(dashboard->summaryVisible());
        // The archived project's 50 EUR is left out; euro and dollars never add up.
        QCOMPARE(dashboard->summaryValues(),
                 (QStringList{NumberFormatter::formatCurrency(25, CurrencyType::eur),
                              NumberFormatter::formatCurrency(100, CurrencyType::usd)}));
        // The chips come in the order pending, all, completed, archived, and their counts do not
        // depend on the chosen filter: 2 + 2 + 1 = 5.
        QCOMPARE(column(*dashboard->chips(), "count"), (QStringList{"2", "5", "2", "1"}));

        dashboard->setFilter(filter);
        QCOMPARE(column(*dashboard->cards(), "draftId"), cards);
        // Follows the chip order above. For the unknown filter "other" none of the four is
        // selected, although all the cards are listed.
        QCOMPARE(
            column(*dashboard->chips(), "selected"),
            (QStringList{filter == "pending" ? "true" : "false", filter == "all" ? "true" : "false",
                         filter == "completed" ? "true" : "false",
                         filter == "archived" ? "true" : "false"}));
        QCOMPARE(dashboard->emptyIcon(), emptyIcon);
        QCOMPARE(dashboard->emptyOffersCreate(), offersCreate);
        // The filter outlives a reload.
        QVERIFY(syncAwait(dashboard->runLoad()));
        QCOMPARE(dashboard->filter(), filter);
        QCOMPARE(column(*dashboard->cards(), "draftId"), cards);
    }

    void dashboardWithoutProjectsOrWithOnlyArchivedOnes() {
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        QVERIFY(!dashboard->summaryVisible());
        QVERIFY(dashboard->summaryValues().isEmpty());
        QVERIFY(dashboard->showsEmptyState());
        QCOMPARE(column(*dashboard->chips(), "count"), (QStringList{"0", "0", "0", "0"}));

        // An archived project is left out of the total but still brings its currency: the row of 1
        // × 80 USD yields a summary line of 0 dollars, not an empty summary. The empty state still
        // shows because the starting filter is "pending", and it goes once "archived" is chosen.
        project("old", ConfigStatus::archived, "metrics", CurrencyType::usd);
        row("o1", "old", 1, 80);
        QVERIFY(syncAwait(dashboard->runLoad()));
        QCOMPARE(dashboard->summaryValues(),
                 QStringList{NumberFormatter::formatCurrency(0, CurrencyType::usd)});
        QVERIFY(dashboard->showsEmptyState());
        dashboard->setFilter("archived");
        QVERIFY(!dashboard->showsEmptyState());
    }

    // The badge by status and last step, the name and place texts and the figures.
    void cardTexts() {
        fixture();
        auto dashboard = controller<ProjectDashboardController>();
        QAbstractItemModelTester tester(dashboard->cards());
        QVERIFY(syncAwait(dashboard->runLoad()));
        dashboard->setFilter("all");
        const ProjectCardsModel& cards = *dashboard->cards();
        // Rows 0 to 4 are shelved, done-config, done, draft and active. The two pending projects
        // share a colour but not a badge: "draft", still in set-up, reads "Draft", while "active",
        // on the metrics step, reads "Active". Both completed projects read the same whatever
        // their last step.
        QCOMPARE(column(cards, "badgeText"),
                 (QStringList{"Archived", "Completed", "Completed", "Draft", "Active"}));
        QCOMPARE(column(cards, "badgeIcon"),
                 (QStringList{"archive", "checkCircle", "checkCircle", "edit", "editNote"}));
        QCOMPARE(column(cards, "stateColor"),
                 (QStringList{"#9CA3AF", "#2E7D32", "#2E7D32", "#26A69A", "#26A69A"}));
        QCOMPARE(column(cards, "name"),
                 (QStringList{"Neri", "Verdi", "Bianchi", "New Project", "Rossi"}));
        QCOMPARE(column(cards, "place"), (QStringList{"", "", "", "Lyon, France", ""}));
        QCOMPARE(column(cards, "rowsText"),
                 (QStringList{"1 row", "0 rows", "1 row", "0 rows", "2 rows"}));
        // Row 2 is "done", so its total is in dollars; row 4 is "active" with its 25 EUR. Each
        // card is formatted in its own project's currency.
        QCOMPARE(roleOf(cards, 2, "totalText").toString(),
                 NumberFormatter::formatCurrency(100, CurrencyType::usd));
        QCOMPARE(roleOf(cards, 4, "accessibleLabel").toString(),
                 "Rossi, Active, " + NumberFormatter::formatCurrency(25, CurrencyType::eur));
        QCOMPARE(roleOf(cards, 0, "updatedText").toString(), m_clock->now().toString("dd/MM/yyyy"));
        QVERIFY(roleOf(cards, 0, "archived").toBool());
    }

    // A load overtaken by a newer one changes nothing when it ends last: it would bring back a
    // project deleted in between.
    void supersededLoadIsDropped() {
        fixture();
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        dashboard->setFilter("all");
        QCOMPARE(dashboard->totalCount(), 5);

        // Holds back the work of the main helper, so the load started next stays unfinished until
        // openAndDrain(). This makes the older load end last every time instead of leaving it to
        // chance.
        auto gate = std::make_unique<StoreGate>(*m_db);
        // A QCoro::Task starts running when it is called, not when it is awaited. This load is
        // therefore already under way on the main store when m_otherManager is set below, and only
        // the newer one reads from the second helper.
        auto first = dashboard->runLoad();
        // The newer load reads through a second helper on the same file, after the deletion.
        DatabaseHelper second(m_folder->folders(), m_clock);
        Store other(second, m_clock);
        syncAwait(other.manager->discardDraft("done"));
        m_otherManager = other.manager;
        QVERIFY(syncAwait(dashboard->runLoad()));
        QCOMPARE(dashboard->totalCount(), 4);
        QVERIFY(dashboard->loading() == false);
        gate->openAndDrain();
        // The overtaken load reports false although its read went through, which tells the caller
        // that it was not applied. Its stale result still held "done", so the list compared next
        // would have five entries if it had been used.
        QVERIFY(!syncAwait(std::move(first)));
        QCOMPARE(column(*dashboard->cards(), "draftId"),
                 (QStringList{"shelved", "done-config", "draft", "active"}));
        // The second helper is a local of this test, so the member must not go on holding a
        // manager that was built on it.
        m_otherManager.reset();
    }

    // Failing figures show every project with 0 rows and 0.0; a failing list shows none.
    void failingReadsShowEmptyFigures() {
        fixture();
        // Renaming the table breaks the queries for the figures while the projects stay readable.
        // The load then counts as successful, with both pending cards at 0 rows.
        sql([](SQLite::Database& db) {
            db.exec("ALTER TABLE computation_rows RENAME TO computation_rows_gone");
        });
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        QCOMPARE(dashboard->totalCount(), 5);
        QCOMPARE(column(*dashboard->cards(), "rowsText"), (QStringList{"0 rows", "0 rows"}));
        QVERIFY(!dashboard->loadFailed());

        // The same controller now reads from the store that cannot be opened. The five projects it
        // listed before are dropped, unlike in the history, which keeps its list when a reload
        // fails.
        m_useBroken = true;
        QVERIFY(!syncAwait(dashboard->runLoad()));
        QCOMPARE(dashboard->totalCount(), 0);
        QVERIFY(!dashboard->loading());
        QVERIFY(dashboard->loadFailed());
    }

    // Lists read while another program holds the file say why, by the cause, in place of "no
    // projects" or "no history"; a retry once the file is free shows the lists. A history
    // reload that fails keeps its list and says why in red.
    void heldStoreLoadsSayWhyAndRetry() {
        fixture();
        DatabaseHelper impatient(m_folder->folders(), m_clock, std::chrono::milliseconds(50));
        Store held(impatient, m_clock);
        m_otherManager = held.manager;
        // Opened, and its schema checked, before the file is held.
        syncAwait(held.manager->getAllHistory());
        SQLite::Database holder(m_db->databasePath().toStdString(), SQLite::OPEN_READWRITE);
        // Outside WAL mode an exclusive transaction keeps other connections from reading as well
        // as writing until it ends. BEGIN IMMEDIATE would not do here, as it still lets others
        // read and the loads would succeed.
        holder.exec("BEGIN EXCLUSIVE");
        auto dashboard = controller<ProjectDashboardController>();
        auto history = controller<HistoryController>();
        QVERIFY(!syncAwait(dashboard->runLoad()));
        QVERIFY(!syncAwait(history->runLoad()));
        const QString busy = english.lookup(u"storeFileBusy");
        QVERIFY(dashboard->loadFailed());
        QCOMPARE(dashboard->loadError(), busy);
        QVERIFY(!dashboard->loading());
        QVERIFY(history->loadFailed());
        QCOMPARE(history->loadError(), busy);
        QVERIFY(!history->loading());
        QVERIFY(history->empty());
        // No load runs between the change of language and the comparison, so this holds only if
        // the controllers keep the cause of the failure and word it when asked, not when it
        // happens.
        m_texts = AppLocalizations::of(QStringLiteral("fr"));
        QCOMPARE(history->loadError(), m_texts.lookup(u"storeFileBusy"));
        QCOMPARE(dashboard->loadError(), m_texts.lookup(u"storeFileBusy"));
        m_texts = english;

        holder.exec("ROLLBACK");
        QVERIFY(syncAwait(dashboard->runLoad()));
        QVERIFY(!dashboard->loadFailed());
        QCOMPARE(dashboard->loadError(), QString());
        QCOMPARE(dashboard->totalCount(), 5);
        // Created after the failed load, so it counts the signals of the retry alone: one when
        // loading starts and the failure goes, one when the list has come.
        QSignalSpy historyLoads(history.get(), &HistoryController::loadChanged);
        QVERIFY(syncAwait(history->runLoad()));
        // The retry showed its spinner in the failure's place until the list came.
        QCOMPARE(historyLoads.size(), 2);
        QVERIFY(!history->loadFailed());
        QCOMPARE(column(*history->entries(), "draftId"),
                 (QStringList{"shelved", "done-config", "done"}));

        // This time the history has a list to keep. Its three entries stay, loadFailed() stays
        // false so that no error takes their place, and the cause goes to the red message instead.
        holder.exec("BEGIN EXCLUSIVE");
        QVERIFY(!syncAwait(history->runLoad()));
        holder.exec("ROLLBACK");
        QCOMPARE(history->entries()->rowCount(), 3);
        QVERIFY(!history->loadFailed());
        QVERIFY(failureShown(busy));
    }

    // Duplicate gives a pending copy listed first; archive keeps the project, archived; each
    // message only after the store did it.
    void duplicateAndArchive() {
        fixture();
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        dashboard->setFilter("all");

        QVERIFY(syncAwait(dashboard->runDuplicate("done")));
        QCOMPARE(m_snacks.message(), english.projectDuplicated());
        // 5 + 1 projects, with the copy first because it is the newest. The completed count stays
        // at 2, which shows that the source keeps its status while the copy starts as pending on
        // the metrics step.
        QCOMPARE(dashboard->totalCount(), 6);
        const ProjectCardData copy = dashboard->projects().first();
        QVERIFY(copy.draft.draftId != "done");
        QCOMPARE(toString(copy.draft.status), toString(ConfigStatus::pending));
        QCOMPARE(copy.draft.lastStep, ConfigDraft::stepMetrics);
        QCOMPARE(dashboard->completedCount(), 2);

        // The copy was just saved at the clock's present time. Without this step the archived
        // project would get the same time, and its place at the top of the list would not be
        // certain.
        m_clock->advance();
        QVERIFY(syncAwait(dashboard->runArchive("active")));
        QCOMPARE(m_snacks.message(), english.configurationArchived());
        QCOMPARE(dashboard->projects().first().draft.draftId, QString("active"));
        QCOMPARE(toString(dashboard->projects().first().draft.status),
                 toString(ConfigStatus::archived));
        QCOMPARE(dashboard->archivedCount(), 2);
    }

    // Undo brings the project back with the rows deleted with it, not the row deleted before;
    // it still does so once the dashboard is gone.
    void deleteThenUndo() {
        fixture();
        // Gives "a2" a deletion time of its own, earlier than the project's. Undo has to tell it
        // from "a1", which is deleted along with the project, so the restored card shows 1 row and
        // not 2.
        sql([](SQLite::Database& db) {
            db.exec("UPDATE computation_rows SET is_deleted = 1, "
                    "deleted_at = '2026-01-01T00:00:00.000' WHERE row_id = 'a2'");
        });
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        QVERIFY(syncAwait(dashboard->runRemove("active")));
        QCOMPARE(m_snacks.message(), english.projectDeleted());
        QCOMPARE(m_snacks.actionLabel(), english.undo());
        // The starting filter is "pending", so with "active" gone only "draft" remains in the
        // cards.
        QCOMPARE(column(*dashboard->cards(), "draftId"), QStringList{"draft"});

        m_snacks.triggerAction();
        // The message's action starts the undo without a task to wait for, so the check is
        // repeated until the card returns. It comes back below "draft", in its old place:
        // restoring does not count as a change that would move it to the top.
        QTRY_COMPARE(column(*dashboard->cards(), "draftId"), (QStringList{"draft", "active"}));
        QCOMPARE(column(*dashboard->cards(), "rowsText"), (QStringList{"0 rows", "1 row"}));

        // Gone with the dashboard: the message's undo still restores.
        QVERIFY(syncAwait(dashboard->runRemove("active")));
        // The message stays in m_snacks after the controller is destroyed, so its action has to
        // work without the controller. With no model left to ask, the result is read from the
        // store.
        dashboard.reset();
        m_snacks.triggerAction();
        QTRY_VERIFY(syncAwait(m_store->drafts->loadDraftById("active")).has_value());
        QCOMPARE(syncAwait(m_store->drafts->getProjectRowCount("active")), 1);
    }

    void actionFailuresShowAndChangeNothing() {
        fixture();
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        m_useBroken = true;
        // Each by its cause: the project to copy or archive is read first.
        const QString notRead = english.lookup(u"storeNotRead");
        // Duplicating and archiving begin with a read, so the broken store fails there with the
        // "not read" text. Deleting goes straight to a change and gives the default "not saved"
        // text.
        QVERIFY(!syncAwait(dashboard->runDuplicate("done")));
        QVERIFY(failureShown(notRead));
        m_snacks.dismiss();
        QVERIFY(!syncAwait(dashboard->runArchive("active")));
        QVERIFY(failureShown(notRead));
        m_snacks.dismiss();
        QVERIFY(!syncAwait(dashboard->runRemove("active")));
        QVERIFY(failureShown());
        // A failed creation gives an empty result, so there is nothing to navigate to. The five
        // projects already loaded stay listed after all four failures.
        QVERIFY(syncAwait(dashboard->runCreateNew()).isEmpty());
        QCOMPARE(dashboard->totalCount(), 5);
    }

    // Where a card opens, what becomes active first, and what a completed or archived
    // project is afterwards.
    void openingByStateAndStep_data() {
        QTest::addColumn<QString>("draftId");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("activated");
        QTest::addColumn<QString>("statusAfter");
        QTest::newRow("on the sheet") << "active"
                                      << "takeoff" << false << 1 << "pending";
        QTest::newRow("still in set-up") << "draft"
                                         << "setup" << false << 0 << "pending";
        QTest::newRow("completed, reopened") << "done"
                                             << "takeoff" << false << 1 << "pending";
        // The dashboard opens a completed project on the sheet even if its last step was set-up.
        // The history does otherwise: historyReopen_data() expects "setup" for this same project.
        QTest::newRow("completed in set-up opens the sheet")
            << "done-config"
            << "takeoff" << false << 1 << "pending";
        // An archived project is made active as well, since the sheet shows the active project,
        // but it is opened read-only and its status does not change.
        QTest::newRow("archived, read-only") << "shelved"
                                             << "takeoff" << true << 1 << "archived";
    }

    void openingByStateAndStep() {
        QFETCH(QString, draftId);
        QFETCH(QString, destination);
        QFETCH(bool, readOnly);
        QFETCH(int, activated);
        QFETCH(QString, statusAfter);
        fixture();
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        const QVariantMap target = syncAwait(dashboard->runOpen(draftId));
        QCOMPARE(target.value("destination").toString(), destination);
        QCOMPARE(target.value("draftId").toString(), draftId);
        QCOMPARE(target.value("isReadOnly").toBool(), readOnly);
        // A project still in set-up opens without being made active, so the expected number there
        // is 0 and the list has no first element to compare.
        QCOMPARE(m_activated.size(), activated);
        if (activated > 0) {
            QCOMPARE(m_activated.first().projectId, draftId);
        }
        // Read back from the store, not from the dashboard's model, so it proves that the
        // reopening was saved.
        QCOMPARE(toString(syncAwait(m_store->drafts->loadDraftById(draftId))->status), statusAfter);
    }

    // The store refused the active project: nothing opens (never the former project's sheet)
    // and the completed project stays completed.
    void openingWhenActivationFails() {
        fixture();
        // Shows that the project is made active before its status changes: if it were reopened
        // first, the refusal would leave "done" pending in the store.
        m_activationWorks = false;
        auto dashboard = controller<ProjectDashboardController>();
        QVERIFY(syncAwait(dashboard->runLoad()));
        QVERIFY(syncAwait(dashboard->runOpen("done")).isEmpty());
        QVERIFY(failureShown(english.lookup(u"storeFileBusy")));
        // The red message of the first attempt is still showing in English. The French text
        // expected next can therefore only come from the second attempt.
        m_texts = AppLocalizations::of(QStringLiteral("fr"));
        QVERIFY(syncAwait(dashboard->runOpen("done")).isEmpty());
        QVERIFY(failureShown(m_texts.lookup(u"storeFileBusy")));
        QCOMPARE(toString(syncAwait(m_store->drafts->loadDraftById("done"))->status),
                 toString(ConfigStatus::completed));
    }

    void layoutByWindowWidth_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("spacing");
        // The limits belong to the narrower layout: 700 still has one column and 701 two, 1100
        // still has two and 1101 three.
        QTest::newRow("phone") << 390.0 << 1 << 8.0;
        QTest::newRow("700") << 700.0 << 1 << 8.0;
        QTest::newRow("701") << 701.0 << 2 << 10.0;
        QTest::newRow("1100") << 1100.0 << 2 << 10.0;
        QTest::newRow("1101") << 1101.0 << 3 << 10.0;
    }

    void layoutByWindowWidth() {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, spacing);
        const DashboardLayout layout = DashboardLayout::forWidth(width, width);
        QCOMPARE(layout.columns, columns);
        QCOMPARE(layout.spacing, spacing);
        // The cells fill the row inside the margins and never overflow it.
        QVERIFY(columns * layout.cardWidth + (columns - 1) * spacing <= width - 32);
        QVERIFY(columns * layout.cardWidth + (columns - 1) * spacing > width - 32 - columns);
        // In a grid the height follows from the width at a ratio of about 1.8, with a tolerance
        // for rounding. A single column uses a fixed height, whatever the width.
        if (columns > 1) {
            QVERIFY(qAbs(layout.cardWidth / layout.cardHeight - 1.8) < 0.02);
        } else {
            QCOMPARE(layout.cardHeight, DashboardLayout::listCardHeight);
        }
    }

    // The history lists completed and archived projects, newest first, with their texts.
    void historyEntries() {
        fixture();
        // Archived while still pending: no completion line.
        project("dropped", ConfigStatus::archived, "config");
        auto history = controller<HistoryController>();
        QAbstractItemModelTester tester(history->entries());
        QVERIFY(history->loading());
        QVERIFY(syncAwait(history->runLoad()));
        const HistoryEntriesModel& entries = *history->entries();
        QCOMPARE(column(entries, "draftId"),
                 (QStringList{"dropped", "shelved", "done-config", "done"}));
        QCOMPARE(column(entries, "name"), (QStringList{"—", "Neri", "Verdi", "Bianchi"}));
        QCOMPARE(column(entries, "badgeText"),
                 (QStringList{"Archived", "Archived", "Completed", "Completed"}));
        QCOMPARE(column(entries, "badgeIcon"),
                 (QStringList{"archive", "archive", "checkCircle", "checkCircle"}));
        QCOMPARE(column(entries, "stateColor"),
                 (QStringList{"#9CA3AF", "#9CA3AF", "#2E7D32", "#2E7D32"}));
        // "done" is the third project saved, two advances of one second after the clock's start at
        // 09:00:00, hence 09:00:02. The shown text stops at the minutes.
        QCOMPARE(roleOf(entries, 3, "detailsText").toString(),
                 "Currency: USD  •  " +
                     QDateTime(QDate(2026, 3, 2), QTime(9, 0, 2)).toString("dd/MM/yyyy HH:mm"));
        QCOMPARE(roleOf(entries, 0, "completedText").toString(), QString());
        QCOMPARE(roleOf(entries, 3, "completedText").toString(), "Completed: 02/03/2026 09:00");
    }

    // The question says the other pending project stays pending; reopening leads by the last
    // step, and only the sheet makes the project active first.
    void historyReopen_data() {
        QTest::addColumn<QString>("draftId");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("activated");
        QTest::newRow("sheet") << "done"
                               << "takeoff" << 1;
        QTest::newRow("set-up") << "done-config"
                                << "setup" << 0;
    }

    void historyReopen() {
        QFETCH(QString, draftId);
        QFETCH(QString, destination);
        QFETCH(int, activated);
        fixture();
        auto history = controller<HistoryController>();
        QVERIFY(syncAwait(history->runLoad()));
        // The fixture leaves "active" and "draft" pending, so the question carries the warning.
        // historyQuestionWithoutPendingAndArchive() covers the plain wording.
        QCOMPARE(syncAwait(history->runReopenQuestion()),
                 english.lookup(u"reopenWarningOtherPending"));
        const QVariantMap target = syncAwait(history->runReopen(draftId));
        QCOMPARE(target.value("destination").toString(), destination);
        // Only the project that leads to the sheet is made active. For "done-config", which goes
        // back to set-up, the callback must not be called at all.
        QCOMPARE(m_activated.size(), activated);
        QCOMPARE(m_snacks.message(), english.configurationReopened());
        QCOMPARE(toString(syncAwait(m_store->drafts->loadDraftById(draftId))->status),
                 toString(ConfigStatus::pending));
        // The other pending projects stay pending.
        QCOMPARE(toString(syncAwait(m_store->drafts->loadDraftById("active"))->status),
                 toString(ConfigStatus::pending));
        // Reopened already: nothing opens a second time.
        QVERIFY(syncAwait(history->runReopen(draftId)).isEmpty());
    }

    void historyQuestionWithoutPendingAndArchive() {
        project("done", ConfigStatus::completed, "metrics");
        // In spite of its id, this one is saved second and is the newer of the two. Archiving
        // "done" afterwards gives it the latest time, which is why "done" comes first in the list
        // compared below.
        project("older", ConfigStatus::completed, "metrics");
        auto history = controller<HistoryController>();
        QVERIFY(syncAwait(history->runLoad()));
        QCOMPARE(syncAwait(history->runReopenQuestion()), english.reopenConfirmContent());

        QVERIFY(syncAwait(history->runArchive("done")));
        QCOMPARE(m_snacks.message(), english.configurationArchived());
        QCOMPARE(column(*history->entries(), "draftId"), (QStringList{"done", "older"}));
        QCOMPARE(column(*history->entries(), "archived"), (QStringList{"true", "false"}));
        // The completion line stays after archiving.
        QVERIFY(!roleOf(*history->entries(), 0, "completedText").toString().isEmpty());

        // A question that cannot be worked out comes back empty, with the cause in red, so no
        // dialog appears with a wording that may be untrue. The reload that fails next leaves the
        // two entries in place.
        m_useBroken = true;
        QVERIFY(syncAwait(history->runReopenQuestion()).isEmpty());
        QVERIFY(failureShown(english.lookup(u"storeNotRead")));
        QVERIFY(!syncAwait(history->runLoad()));
        QCOMPARE(history->entries()->rowCount(), 2);
    }

    // The bin: projects first, then rows, their texts, restoring and purging one entry.
    void binGroupsAndSingleActions() {
        fixture();
        syncAwait(m_store->manager->discardDraft("active"));
        m_clock->advance();
        // Sets the deletion time directly, so that the text "02/03/2026 10:00" can be checked.
        // This is later than the deletion of "active", and the row still comes second: the order
        // goes by group first.
        sql([](SQLite::Database& db) {
            db.exec("UPDATE computation_rows SET is_deleted = 1, "
                    "deleted_at = '2026-03-02T10:00:00.000' WHERE row_id = 'd1'");
        });
        const QString photos =
            m_folder->folders()->documentsPath() + "/" + AppConstants::rowPhotosFolderName;
        QDir().mkpath(photos);
        const QString photo = photos + "/p.jpg";
        QFile file(photo);
        // The file has to exist on disk for the last part of the test, where purging the project
        // must remove the photo of its row "a1" along with the records.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("jpeg") == 4);
        file.close();
        sql([photo](SQLite::Database& db) {
            SQLite::Statement insert(db, "INSERT INTO row_photos (photo_id, row_id, file_path) "
                                         "VALUES ('p', 'a1', ?)");
            insert.bind(1, photo.toStdString());
            insert.exec();
        });

        auto bin = controller<RecycleBinController>();
        QAbstractItemModelTester tester(bin->entries());
        QVERIFY(syncAwait(bin->runLoad()));
        // A reference to the live model, so the comparisons after restoring and purging read its
        // new contents.
        const RecycleBinEntriesModel& entries = *bin->entries();
        // The rows "a1" and "a2" went with their project and get no entries of their own. They
        // appear only as "2 rows" in the project's text, while "d1", whose project is still there,
        // is listed by itself.
        QCOMPARE(column(entries, "key"), (QStringList{"project:active", "computation_row:d1"}));
        QCOMPARE(column(entries, "groupTitle"), (QStringList{"PROJECTS", "ROWS"}));
        QCOMPARE(column(entries, "firstOfGroup"), (QStringList{"true", "true"}));
        QCOMPARE(column(entries, "kindText"),
                 (QStringList{"Project  ·  2 rows", "Computation Row"}));
        QCOMPARE(column(entries, "fromProjectText"), (QStringList{"", "From Bianchi"}));
        QCOMPARE(roleOf(entries, 1, "deletedText").toString(), "Deleted on: 02/03/2026 10:00");

        QVERIFY(syncAwait(bin->runRestore("computation_row:d1")));
        QCOMPARE(m_snacks.message(), english.itemRestored());
        QCOMPARE(column(entries, "key"), QStringList{"project:active"});
        QCOMPARE(syncAwait(m_store->drafts->getProjectRowCount("done")), 1);

        // Purging is final: the project can no longer be loaded from the store and the photo file
        // is gone. With "d1" restored before, the bin is left empty.
        QVERIFY(syncAwait(bin->runPurge("project:active")));
        QCOMPARE(m_snacks.message(), english.itemPermanentlyDeleted());
        QVERIFY(bin->empty());
        QVERIFY(!QFile::exists(photo));
        QVERIFY(!syncAwait(m_store->drafts->loadDraftById("active")));
    }

    // A deleted project counts its rows with the plural text, one row in the singular.
    void binRowCountTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("kindText");
        QTest::newRow("en one") << "en" << 1 << "Project  ·  1 row";
        QTest::newRow("en many") << "en" << 12 << "Project  ·  12 rows";
        QTest::newRow("fr one") << "fr" << 1 << "Projet  ·  1 ligne";
        QTest::newRow("fr many") << "fr" << 2 << "Projet  ·  2 lignes";
        QTest::newRow("it one") << "it" << 1 << "Progetto  ·  1 riga";
        QTest::newRow("it many") << "it" << 3 << "Progetto  ·  3 righe";
        // With no rows the count is left out, rather than shown as a zero.
        QTest::newRow("none") << "fr" << 0 << "Projet";
    }

    void binRowCountTexts() {
        QFETCH(QString, language);
        QFETCH(int, rows);
        QFETCH(QString, kindText);
        // The model is used on its own with a callback for its texts, so the wording in three
        // languages is tested without a store or a controller.
        RecycleBinEntriesModel entries([language] { return AppLocalizations::of(language); });
        entries.show({RecycleBinEntry{
            .item = {
                .id = "p", .type = RecycleBinItem::projectType, .title = "P", .rowCount = rows}}});
        QCOMPARE(roleOf(entries, 0, "kindText").toString(), kindText);
    }

    // Selection by key: a long press starts it, unselecting the last entry ends it, a reload
    // drops keys that left the bin; batch actions run once each with one message.
    void binSelectionAndBatches() {
        fixture();
        // Each deletion gets a later time than the one before, which fixes the order as done,
        // draft, active, the last deleted first.
        for (const char* id : {"active", "draft", "done"}) {
            syncAwait(m_store->manager->discardDraft(id));
            m_clock->advance();
        }
        auto bin = controller<RecycleBinController>();
        QAbstractItemModelTester tester(bin->entries());
        QVERIFY(syncAwait(bin->runLoad()));
        QCOMPARE(column(*bin->entries(), "key"),
                 (QStringList{"project:done", "project:draft", "project:active"}));
        QCOMPARE(column(*bin->entries(), "groupCount"), (QStringList{"3", "3", "3"}));

        bin->enterSelection("project:draft");
        QVERIFY(bin->selectionMode());
        QCOMPARE(bin->selectionTitle(), "1 selected");
        QCOMPARE(column(*bin->entries(), "selected"), (QStringList{"false", "true", "false"}));
        bin->toggleSelection("project:draft");
        QVERIFY(!bin->selectionMode());

        // The mode was ended just above, so this also shows that selecting everything starts it
        // again without a long press.
        bin->selectAll();
        QCOMPARE(bin->selectedCount(), 3);
        // Restored elsewhere: its key leaves the selection at the next load.
        syncAwait(m_bin->restoreProjectById("done"));
        QVERIFY(syncAwait(bin->runLoad()));
        QCOMPARE(bin->selectedCount(), 2);
        QVERIFY(bin->selectionMode());

        QVERIFY(syncAwait(bin->runRestoreSelected()));
        QCOMPARE(m_snacks.message(), english.itemRestored());
        QVERIFY(!bin->selectionMode());
        QVERIFY(bin->empty());
        // The first batch cleared the selection, so there is nothing to restore and the call
        // reports false.
        QVERIFY(!syncAwait(bin->runRestoreSelected()));

        syncAwait(m_store->manager->discardDraft("active"));
        syncAwait(m_store->manager->discardDraft("draft"));
        QVERIFY(syncAwait(bin->runLoad()));
        // One of two entries is selected, to show that the batch purge leaves the others alone:
        // "draft" stays in the bin.
        bin->enterSelection("project:active");
        QVERIFY(syncAwait(bin->runPurgeSelected()));
        QCOMPARE(m_snacks.message(), english.itemPermanentlyDeleted());
        QVERIFY(!bin->selectionMode());
        QCOMPARE(column(*bin->entries(), "key"), QStringList{"project:draft"});

        // A reload after the last selected entry left ends the selection mode.
        bin->selectAll();
        syncAwait(m_bin->emptyAll());
        QVERIFY(syncAwait(bin->runLoad()));
        QVERIFY(!bin->selectionMode());
        QCOMPARE(bin->selectedCount(), 0);
    }

    void binEmptyAndFailures() {
        fixture();
        syncAwait(m_store->manager->discardDraft("active"));
        auto bin = controller<RecycleBinController>();
        QVERIFY(syncAwait(bin->runLoad()));
        bin->selectAll();

        // Puts a bin on the store that cannot be opened in place of the working one. The
        // controller picks it up at its next action and still shows the entry it loaded before.
        m_bin = std::make_shared<RecycleBinRepository>(*m_brokenDb, QString(), m_folder->folders(),
                                                       m_clock);
        QVERIFY(!syncAwait(bin->runRestore("project:active")));
        QVERIFY(failureShown());
        // A failed emptying leaves both the entry and the selection, so the user can try again
        // without selecting anew. Once the working bin is back, the same call clears both.
        QVERIFY(!syncAwait(bin->runEmptyBin()));
        QVERIFY(bin->selectionMode());
        QCOMPARE(bin->entries()->rowCount(), 1);

        m_bin =
            std::make_shared<RecycleBinRepository>(*m_db, QString(), m_folder->folders(), m_clock);
        QVERIFY(syncAwait(bin->runEmptyBin()));
        QCOMPARE(m_snacks.message(), english.recycleBinEmptied());
        QVERIFY(bin->empty());
        QVERIFY(!bin->selectionMode());
    }
};

// Creates the application object before the test object. The order matters because the class has a
// QQuickWindow as a member, which needs a running GUI application when it is constructed.
QTEST_MAIN(TestProjectListControllers)
#include "tst_project_list_controllers.moc"
