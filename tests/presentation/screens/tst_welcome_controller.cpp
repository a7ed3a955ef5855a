/*
 * Checks the home screen's controller, and the settings controller's account rules, over real
 * SQLite stores in a temporary folder and without a window. A test first puts drafts and bin
 * entries in the store under an owner, where an empty owner is the guest, then builds a home
 * screen with home(), loads it and reads its state. Everything takes its time from one manual
 * clock, so ages in the bin are set and not waited for. A second store, whose database cannot be
 * opened, is switched in by two flags to make the drafts or the bin fail. init() rebuilds the
 * stores for each test, and cleanup() takes them down in order of dependence.
 */
#include "core/l10n/app_localizations.h"
#include "data/database/database_helper.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "data/repositories/offline_auth_repository.h"
#include "data/repositories/project_config_repository_impl.h"
#include "data/repositories/recycle_bin_repository.h"
#include "domain/repositories/auth_repository.h"
#include "domain/usecases/project/config_lifecycle_manager.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/screens/settings/settings_controller.h"
#include "presentation/screens/welcome/welcome_controller.h"
#include "presentation/screens/welcome/welcome_layout.h"
#include "support/manual_clock.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

const AppLocalizations english = AppLocalizations::of(QStringLiteral("en"));
// The LL suffix makes the constant 64 bits wide. One day would fit in 32 bits, but the 40 days
// used below come to 3,456,000,000 ms and would not.
constexpr qint64 dayMs = 24LL * 60 * 60 * 1000;

// An account store with a fixed session user; signing out ends the session.
class FixedUserAuthRepository final : public AuthRepository {
public:
    // Without a user the account starts signed out.
    explicit FixedUserAuthRepository(std::optional<AppUser> user)
        : m_user(std::move(user)) {}

    std::optional<AppUser> currentUser() const override { return m_user; }
    // Only keeps the handler and does not call it, so a listener learns the starting user from
    // currentUser().
    void listenAuthStateChanges(QObject* context, AuthStateHandler handler) override {
        m_context = context;
        m_handler = std::move(handler);
    }
    // Credentials are ignored. A user must be held, because m_user is dereferenced without a
    // check; the same goes for signUp.
    QCoro::Task<AppUser> signIn(QString, QString) override { co_return *m_user; }
    QCoro::Task<AppUser> signUp(std::optional<QString>, QString, QString) override {
        co_return *m_user;
    }
    QCoro::Task<> resetPassword(QString) override { co_return; }
    QCoro::Task<> signOut() override {
        // Cleared before the handler runs, so a listener that asks currentUser() from inside it
        // already gets no user.
        m_user.reset();
        // The QPointer turns null when the listener's object is destroyed, and signing out then
        // ends the session without calling the handler.
        if (m_context && m_handler) {
            m_handler(std::nullopt);
        }
        co_return;
    }

private:
    std::optional<AppUser> m_user;
    QPointer<QObject> m_context;
    AuthStateHandler m_handler;
};

AppUser accountUser(const QString& id = QStringLiteral("u1")) {
    return AppUser{
        .id = id, .email = QStringLiteral("ada@example.com"), .displayName = QStringLiteral("Ada")};
}

// The stores of one owner over a real database in a temporary folder, one clock for all.
struct Store {
    // The parameter hides the member of the same name and has been moved from by the time the
    // drafts are made. They must therefore take this->clock; the bare name would hand them a null
    // pointer.
    explicit Store(DatabaseHelper& db, std::shared_ptr<ManualClock> clock)
        : db(db)
        , clock(std::move(clock))
        , drafts(std::make_shared<ConfigDraftRepositoryImpl>(db, this->clock))
        , configs(std::make_shared<ProjectConfigRepositoryImpl>(db)) {}

    // Builds a new manager per call over the shared repositories, so a draft saved through one
    // manager is seen by the next one for the same owner.
    std::shared_ptr<ConfigLifecycleManager> manager(const QString& owner) const {
        return std::make_shared<ConfigLifecycleManager>(drafts, configs, owner, clock);
    }
    std::shared_ptr<RecycleBinRepository> bin(const QString& owner,
                                              const TestFolder& folder) const {
        return std::make_shared<RecycleBinRepository>(db, owner, folder.folders(), clock);
    }

    // Held by reference: the database must outlive this store and the managers and bins made from
    // it.
    DatabaseHelper& db;
    // Must stay declared before the drafts, since members are initialised in declaration order and
    // the drafts are built from it.
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<ConfigDraftRepositoryImpl> drafts;
    std::shared_ptr<ProjectConfigRepositoryImpl> configs;
};

} // namespace

// Lets the account chip's table carry optional users through QTest::addColumn and QFETCH, which
// store their values as meta-types.
Q_DECLARE_METATYPE(std::optional<AppUser>)

// The home screen's rules without a window: what the load reads and keeps in order, the cards,
// the account chip and the layout widths.
class TestWelcomeController : public QObject {
    Q_OBJECT

    struct Home {
        // Declared before the controller so that it is destroyed after it: the controller keeps a
        // plain pointer to this notifier.
        std::unique_ptr<AuthNotifier> account;
        std::unique_ptr<WelcomeController> controller;
        // Projects handed to activateProject, in order of the calls, including those whose
        // activation is refused.
        QList<ProjectConfig> activated;
    };

    // A home screen of the owner the account state names, over the test's store.
    std::unique_ptr<Home> home(std::optional<AppUser> user, bool activationWorks = true) {
        auto made = std::make_unique<Home>();
        made->account = std::make_unique<AuthNotifier>(
            std::make_shared<FixedUserAuthRepository>(std::move(user)));
        // The lambda below reads the user at each call, so the owner follows a sign-out instead of
        // staying the one the screen was built with.
        AuthNotifier* account = made->account.get();
        auto owner = [account] {
            const auto& u = account->state().user;
            return u ? u->id : QString();
        };
        // The callbacks keep this pointer. It stays valid when the unique_ptr is returned, because
        // the Home itself does not move.
        Home* h = made.get();
        made->controller = std::make_unique<WelcomeController>(WelcomeCells{
            .lifecycle =
                [this, owner] {
                    // The flag is read at each call, so a test can break or mend the store after
                    // the controller has been built.
                    return m_brokenLifecycle ? m_broken->manager(owner())
                                             : m_store->manager(owner());
                },
            .recycleBin =
                [this, owner] {
                    // A flag of its own lets the bin fail while the drafts can still be read.
                    return m_brokenBin ? m_broken->bin(owner(), *m_folder)
                                       : m_store->bin(owner(), *m_folder);
                },
            .account = account,
            .activateProject =
                [h, activationWorks](ProjectConfig config) -> QCoro::Task<std::optional<QString>> {
                // Recorded before the result is decided, so a refused activation still counts as
                // an attempt.
                h->activated.append(config);
                co_return activationWorks ? std::nullopt
                                          : std::optional<QString>(u"database is locked"_qs);
            },
            .texts = [] { return english; },
            .guestBinEmptied = &m_guestBinEmptied,
        });
        return made;
    }

    // The result is true when the load succeeded; a bin that fails does not make it false.
    static bool load(Home& h) { return syncAwait(h.controller->runLoad()); }

    // Goes through the same manager the application uses: creates the draft, then saves it again
    // with its step and client. The clock then moves on, so a draft made later has a later time.
    ConfigDraft pending(const QString& owner, const QString& step, const QString& client = {}) {
        ConfigDraft draft = syncAwait(m_store->manager(owner)->createNewDraft());
        draft.lastStep = step;
        draft.clientName = client;
        syncAwait(m_store->manager(owner)->saveDraft(draft));
        m_clock->advance();
        return draft;
    }

    // A project of the owner put in the bin `daysAgo` days before the clock's time.
    void binned(const QString& owner, int daysAgo) {
        // The clock is set back while the draft is created and discarded, so its bin entry bears
        // the old time, and is then restored. With 31 days it goes back 2,678,400,000 ms.
        const QDateTime now = m_clock->now();
        m_clock->set(now.addMSecs(-daysAgo * dayMs));
        const ConfigDraft draft = syncAwait(m_store->manager(owner)->createNewDraft());
        syncAwait(m_store->manager(owner)->discardDraft(draft.draftId));
        m_clock->set(now);
    }

    // Asks the working store directly, whatever m_brokenBin says, to compare the real bin with the
    // count the controller reports.
    int binCount(const QString& owner) {
        return syncAwait(m_store->bin(owner, *m_folder)->count());
    }

private slots:
    void init() {
        m_folder = std::make_unique<TestFolder>();
        m_clock = std::make_shared<ManualClock>();
        m_db = std::make_unique<DatabaseHelper>(m_folder->folders(), m_clock);
        m_store = std::make_unique<Store>(*m_db, m_clock);
        // A documents folder whose database file is a folder: every statement fails.
        QDir(m_folder->path()).mkpath(QStringLiteral("broken/quillbrook.db"));
        // The first folder leads to the database path just made a directory; the rest of the test
        // folder stays usable.
        m_brokenFolders =
            std::make_shared<FixedAppFolders>(m_folder->filePath("broken"), m_folder->path());
        m_brokenDb = std::make_unique<DatabaseHelper>(m_brokenFolders, m_clock);
        m_broken = std::make_unique<Store>(*m_brokenDb, m_clock);
        // One test object runs all the slots, so flags set by an earlier test would otherwise
        // still hold.
        m_brokenLifecycle = false;
        m_brokenBin = false;
        m_guestBinEmptied = false;
    }

    void cleanup() {
        // Each store refers to its database and so goes first; the folder goes last, once the
        // databases in it are closed.
        m_broken.reset();
        m_brokenDb.reset();
        m_store.reset();
        m_db.reset();
        m_folder.reset();
    }

    void continueCard_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("named client, set-up") << "config"
                                              << "Rossi"
                                              << "Rossi";
        QTest::newRow("named client, sheet") << "metrics"
                                             << "Rossi"
                                             << "Rossi";
        // Without a client name the subtitle depends on the step; with one, the name is shown at
        // either step.
        QTest::newRow("no name, sheet") << "metrics"
                                        << "" << english.resumeMetrics();
        QTest::newRow("no name, set-up") << "config"
                                         << "" << english.resumeConfig();
    }

    void continueCard() {
        QFETCH(QString, step);
        QFETCH(QString, client);
        QFETCH(QString, subtitle);
        pending(QString(), step, client);
        auto h = home(std::nullopt);
        // The screen counts as loading before runLoad is called, so an empty home is not shown
        // first.
        QVERIFY(h->controller->loading());
        QVERIFY(load(*h));
        QVERIFY(!h->controller->loading());
        QVERIFY(h->controller->hasPending());
        QVERIFY(!h->controller->createEmphasised());
        QCOMPARE(h->controller->lastStep(), step);
        QCOMPARE(h->controller->continueSubtitle(), subtitle);
    }

    void withoutPendingProjectTheCreateCardIsEmphasised() {
        auto h = home(std::nullopt);
        QVERIFY(load(*h));
        QVERIFY(!h->controller->hasPending());
        QVERIFY(h->controller->createEmphasised());
        // With nothing pending the step falls back to the set-up form.
        QCOMPARE(h->controller->lastStep(), QStringLiteral("config"));
        // Another owner's pending project is not the guest's.
        pending(QStringLiteral("u1"), QStringLiteral("config"));
        // The account's draft is in the same database, so only the owner keeps it off the guest's
        // card.
        auto again = home(std::nullopt);
        QVERIFY(load(*again));
        QVERIFY(!again->controller->hasPending());
    }

    void accountChip_data() {
        QTest::addColumn<std::optional<AppUser>>("user");
        QTest::addColumn<bool>("isAccount");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("letter");
        QTest::newRow("nobody") << std::optional<AppUser>() << false << english.signIn() << "";
        // The offline user has a user record, yet the chip treats it like nobody: it offers to
        // sign in and shows no letter.
        QTest::newRow("offline user") << std::optional(OfflineAuthRepository::offlineUser())
                                      << false << english.signIn() << "";
        // The letter is put in upper case while the label keeps the name as written.
        QTest::newRow("display name")
            << std::optional(AppUser{.id = "u1",
                                     .email = "ada@example.com",
                                     .displayName = QStringLiteral("ada Lovelace")})
            << true << "ada Lovelace"
            << "A";
        // A missing display name falls back to the address, for the label and for the letter.
        QTest::newRow("no display name")
            << std::optional(AppUser{.id = "u1", .email = "bob@example.com"}) << true
            << "bob@example.com"
            << "B";
        // A name that is present but empty differs from a missing one: the label still falls back
        // to the address, but the letter becomes "?" and not "C".
        QTest::newRow("empty display name")
            << std::optional(
                   AppUser{.id = "u1", .email = "cy@example.com", .displayName = QString()})
            << true << "cy@example.com"
            << "?";
        QTest::newRow("neither name nor address")
            << std::optional(AppUser{.id = "u1", .email = QString()}) << true << ""
            << "?";
    }

    void accountChip() {
        QFETCH(std::optional<AppUser>, user);
        QFETCH(bool, isAccount);
        QFETCH(QString, label);
        QFETCH(QString, letter);
        auto h = home(user);
        QCOMPARE(h->controller->accountUser(), isAccount);
        QCOMPARE(h->controller->chipLabel(), label);
        QCOMPARE(h->controller->avatarLetter(), letter);

        // The settings panel's account card follows the same rules.
        SettingsController settings(h->account.get(), [] { return english; }, nullptr, {});
        QCOMPARE(settings.accountUser(), isAccount);
        QCOMPARE(settings.avatarLetter(), letter);
        if (isAccount) {
            QCOMPARE(settings.email(), user->email);
            // A missing name reads as an empty text here; the fallback to the address belongs to
            // the chip's label.
            QCOMPARE(settings.displayName(), user->displayName.value_or(QString()));
        }
    }

    // The guest's bin is emptied by the first home screen of the run, and never again.
    void guestBinIsEmptiedOncePerRun() {
        // One recent entry and one past 30 days: both must go, since the guest's bin is emptied
        // whatever the age of its entries.
        binned(QString(), 1);
        binned(QString(), 40);
        auto first = home(std::nullopt);
        QVERIFY(load(*first));
        QCOMPARE(first->controller->binCount(), 0);
        QCOMPARE(binCount(QString()), 0);
        QVERIFY(m_guestBinEmptied);

        binned(QString(), 0);
        // The offline user shares the guest's bin, so the entry made under the empty owner counts
        // as 1. It is kept because the first load has already set the flag.
        auto second = home(OfflineAuthRepository::offlineUser());
        QVERIFY(load(*second));
        QCOMPARE(second->controller->binCount(), 1);
    }

    // An account user's load purges only what has been in the bin more than 30 days, at every
    // load; a run that starts with an account user leaves the guest's bin alone.
    void accountUserPurgesExpiredEntriesAtEveryLoad() {
        const QString owner = QStringLiteral("u1");
        // Either side of the 30-day limit: the first load drops the entry of 31 days and keeps the
        // one of 29.
        binned(owner, 31);
        binned(owner, 29);
        binned(QString(), 2);
        auto first = home(accountUser(owner));
        QVERIFY(load(*first));
        QCOMPARE(first->controller->binCount(), 1);

        // The remaining entry is now 31 days old, so the second load drops it too.
        m_clock->advance(2 * dayMs);
        auto second = home(accountUser(owner));
        QVERIFY(load(*second));
        QCOMPARE(second->controller->binCount(), 0);

        syncAwait(first->account->signOut());
        // The guest's first load comes after an account user's loads and still keeps the entry.
        // Had this home been the first of the run, it would have emptied the bin.
        auto guest = home(std::nullopt);
        QVERIFY(load(*guest));
        QCOMPARE(guest->controller->binCount(), 1);
        QCOMPARE(binCount(QString()), 1);
    }

    // A bin that cannot be kept in order counts 0 and leaves the run's flag as it was, so the
    // next home screen tries again; the load itself goes on.
    void binFailureIsIgnoredAndTriedAgain() {
        pending(QString(), QStringLiteral("config"), QStringLiteral("Rossi"));
        binned(QString(), 1);
        m_brokenBin = true;
        auto first = home(std::nullopt);
        QVERIFY(load(*first));
        QVERIFY(first->controller->hasPending());
        QCOMPARE(first->controller->binCount(), 0);
        // Still unset, since setting it on a failure would leave the guest's bin full for the rest
        // of the run.
        QVERIFY(!m_guestBinEmptied);

        m_brokenBin = false;
        auto second = home(std::nullopt);
        QVERIFY(load(*second));
        // The failure did not touch the working store, so the entry was still there for this
        // second try to remove.
        QCOMPARE(binCount(QString()), 0);
        QVERIFY(m_guestBinEmptied);
    }

    // A failed load ends the spinner with the failure; loading again can succeed.
    void failedLoadShowsTheFailureAndLoadsAgain() {
        m_brokenLifecycle = true;
        auto h = home(std::nullopt);
        // Attached before the load, to catch the changes at its start as well as at its end.
        QSignalSpy changes(h->controller.get(), &WelcomeController::loadChanged);
        QVERIFY(!load(*h));
        QVERIFY(!h->controller->loading());
        QVERIFY(h->controller->loadFailed());
        QCOMPARE(h->controller->loadError(), english.lookup(u"storeNotRead"));
        // A lower bound only: the number of notifications beyond two is left open.
        QVERIFY(changes.count() >= 2);

        m_brokenLifecycle = false;
        pending(QString(), QStringLiteral("metrics"));
        // The same controller loads again. It succeeds because the lifecycle callback now picks
        // the working store, and the failure text must be cleared with it.
        QVERIFY(load(*h));
        QVERIFY(!h->controller->loadFailed());
        QVERIFY(h->controller->loadError().isEmpty());
        QVERIFY(h->controller->hasPending());
    }

    void resumeFollowsTheStepShownAtLoad_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("activations");
        // The set-up form opens without activating the project; the takeoff sheet needs it active
        // first, hence the 1 in the next row.
        QTest::newRow("set-up form") << "config" << WelcomeController::toSetup << 0;
        QTest::newRow("takeoff sheet") << "metrics" << WelcomeController::toTakeoff << 1;
    }

    void resumeFollowsTheStepShownAtLoad() {
        QFETCH(QString, step);
        QFETCH(QString, destination);
        QFETCH(int, activations);
        const ConfigDraft shown = pending(QString(), step, QStringLiteral("Rossi"));
        auto h = home(std::nullopt);
        QVERIFY(load(*h));
        // Whatever became pending since, the card opens the project it showed.
        pending(QString(), QStringLiteral("config"), QStringLiteral("Other"));
        const QVariantMap target = syncAwait(h->controller->runResume());
        QCOMPARE(target.value("destination").toString(), destination);
        // The id is the one shown at load, although a newer pending draft now exists.
        QCOMPARE(target.value("draftId").toString(), shown.draftId);
        QCOMPARE(h->activated.size(), activations);
        if (activations > 0) {
            // A draft and the project activated from it share one id.
            QCOMPARE(h->activated.constFirst().projectId, shown.draftId);
        }
    }

    void resumeOpensNothing_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("deleted since the load") << "deleted";
        QTest::newRow("completed since the load") << "completed";
        QTest::newRow("activation refused") << "refused";
    }

    void resumeOpensNothing() {
        QFETCH(QString, why);
        ConfigDraft shown = pending(QString(), QStringLiteral("metrics"));
        // Only the "refused" row makes activation fail; the other two would activate if resume got
        // that far.
        auto h = home(std::nullopt, why != u"refused");
        QVERIFY(load(*h));
        // Both changes go through a separate manager after the load, so the controller still holds
        // the card as it was and must find out when it resumes.
        if (why == u"deleted") {
            syncAwait(m_store->manager(QString())->discardDraft(shown.draftId));
        } else if (why == u"completed") {
            shown.status = ConfigStatus::completed;
            syncAwait(m_store->manager(QString())->saveDraft(shown));
        }
        // An empty map means there is nowhere to go.
        QVERIFY(syncAwait(h->controller->runResume()).isEmpty());
        // A refused activation was tried once, while a deleted or completed draft stops the resume
        // before activation.
        QCOMPARE(h->activated.size(), why == u"refused" ? 1 : 0);
    }

    void createNewMakesAProjectOrReportsNothing() {
        auto h = home(std::nullopt);
        QVERIFY(load(*h));
        const QString id = syncAwait(h->controller->runCreateNew());
        QVERIFY(!id.isEmpty());
        // Read from the repository itself, to show that the id names a stored draft.
        const auto made = syncAwait(m_store->drafts->loadDraftById(id));
        QVERIFY(made.has_value());
        QVERIFY(made->status == ConfigStatus::pending);

        m_brokenLifecycle = true;
        // A failure gives an empty id and does not throw to the caller.
        QCOMPARE(syncAwait(h->controller->runCreateNew()), QString());
    }

    void recountFollowsTheBin() {
        auto h = home(OfflineAuthRepository::offlineUser());
        // This first load sets the run's flag, so it cannot be what removes the entries added
        // next.
        QVERIFY(load(*h));
        QCOMPARE(h->controller->binCount(), 0);
        binned(QString(), 0);
        binned(QString(), 0);
        // Attached after the load, so the count of 1 below belongs to the recount alone.
        QSignalSpy spy(h->controller.get(), &WelcomeController::binCountChanged);
        QCOMPARE(syncAwait(h->controller->runRecountBin()), 2);
        QCOMPARE(h->controller->binCount(), 2);
        QCOMPARE(spy.count(), 1);
        m_brokenBin = true;
        // A recount that fails keeps the last known 2, unlike a failed bin at load, which counts
        // 0.
        QCOMPARE(syncAwait(h->controller->runRecountBin()), 2);
        QCOMPARE(h->controller->binCount(), 2);
    }

    void layoutWidths_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("gap");
        QTest::newRow("phone") << 390.0 << false << 24.0 << 32.0;
        // The limits belong to the narrower side: 600 keeps the margin of 24 and 601 takes 48,
        // while 900 is still a single column with a gap and 901 is wide with none.
        QTest::newRow("600") << 600.0 << false << 24.0 << 32.0;
        QTest::newRow("601") << 601.0 << false << 48.0 << 32.0;
        QTest::newRow("900") << 900.0 << false << 48.0 << 32.0;
        QTest::newRow("901") << 901.0 << true << 48.0 << 0.0;
    }

    void layoutWidths() {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QFETCH(double, margin);
        QFETCH(double, gap);
        auto h = home(std::nullopt);
        QSignalSpy spy(h->controller.get(), &WelcomeController::layoutChanged);
        h->controller->setLayoutWidth(width);
        // One change of width gives one signal, although the layout, margin and gap all depend on
        // it.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(h->controller->wideLayout(), wide);
        QCOMPARE(h->controller->sideMargin(), margin);
        QCOMPARE(h->controller->bottomGap(), gap);
    }

    void supportLinksShowOnlyWhenSet() {
        using Links = QList<SupportLink>;
        // Empty, blank and null addresses are all left out.
        QCOMPARE(SettingsController::supportLinksOf("", "  ", QString()), Links{});
        const Links one = SettingsController::supportLinksOf("", "https://example.com/p", " ");
        // The second argument is the privacy address. Its title comes with it, so leaving out the
        // first link does not shift the titles.
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.constFirst().titleKey, QStringLiteral("privacyPolicy"));
        // Any text that is not blank is taken as an address, and the links keep the order of the
        // arguments.
        const Links all = SettingsController::supportLinksOf("a", "b", "c");
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].titleKey, QStringLiteral("rateApp"));
        QCOMPARE(all[2].titleKey, QStringLiteral("termsOfService"));
    }

    void signOutEndsTheSessionAndVersionLine() {
        // Must outlive the settings controller, which gets a plain pointer to it; declaring it
        // first ensures that.
        AuthNotifier account(std::make_shared<FixedUserAuthRepository>(accountUser()));
        SettingsController settings(&account, [] { return english; }, nullptr, {});
        // The version is written out here, so this line has to change whenever the application's
        // version does.
        QCOMPARE(settings.versionLine(), QStringLiteral("Version 1.1.0"));
        QVERIFY(settings.accountUser());
        QSignalSpy spy(&settings, &SettingsController::accountChanged);
        // The sign-out must reach the notifier's state as well as the settings panel, so both are
        // checked below.
        syncAwait(settings.runSignOut());
        QVERIFY(!settings.accountUser());
        QVERIFY(spy.count() >= 1);
        QCOMPARE(account.state(), AuthState::signedOut());
    }

private:
    // Released by cleanup() in dependence order after each test, not left to the destruction of
    // the test object.
    std::unique_ptr<TestFolder> m_folder;
    std::shared_ptr<ManualClock> m_clock;
    std::unique_ptr<DatabaseHelper> m_db;
    std::unique_ptr<Store> m_store;
    std::shared_ptr<const AppFolders> m_brokenFolders;
    std::unique_ptr<DatabaseHelper> m_brokenDb;
    std::unique_ptr<Store> m_broken;
    bool m_brokenLifecycle = false;
    bool m_brokenBin = false;
    // Stands for the flag kept for a whole run. The home screens of one test share it through a
    // pointer, which is how a later screen knows the bin was dealt with.
    bool m_guestBinEmptied = false;
};

// No windows are made here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestWelcomeController)
#include "tst_welcome_controller.moc"
