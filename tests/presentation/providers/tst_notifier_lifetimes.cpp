#include "core/errors/app_exceptions.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "domain/repositories/auth_repository.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/auth_notifier.h"
#include "presentation/providers/catalog_notifier.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/price_list_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "support/store_gate.h"
#include "support/test_folder.h"

#include <QtTest>
#include <qcoro/qcorosignal.h>

#include <memory>

// Every notifier deleted, with its container, while its start load and an operation wait on a
// held store: when the store lets them finish, none of them touches the freed notifier (the
// sanitizer build reports any read or write there) and every awaited operation still ends.
namespace {

struct Run {
    TestFolder folder;
    DatabaseHelper db{folder.folders()};
    std::unique_ptr<AppContainer> container =
        std::make_unique<AppContainer>(db, folder.folders(), systemClock());

    // Lets the start loads the constructors posted reach the store.
    static void startLoads() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

// The account store stand-in: every call waits until release(); a password reset then fails.
class HeldAccounts : public QObject, public AuthRepository {
    Q_OBJECT
public:
    void release() { emit released(); }

    std::optional<AppUser> currentUser() const override { return std::nullopt; }
    void listenAuthStateChanges(QObject*, AuthStateHandler) override {}
    QCoro::Task<AppUser> signIn(QString email, QString) override {
        co_await qCoro(this, &HeldAccounts::released);
        co_return AppUser{.id = QStringLiteral("u1"), .email = email};
    }
    QCoro::Task<AppUser> signUp(std::optional<QString>, QString email, QString) override {
        co_await qCoro(this, &HeldAccounts::released);
        co_return AppUser{.id = QStringLiteral("u1"), .email = email};
    }
    QCoro::Task<> resetPassword(QString) override {
        co_await qCoro(this, &HeldAccounts::released);
        throw AppAuthException(QStringLiteral("no such account"));
    }
    QCoro::Task<> signOut() override { co_await qCoro(this, &HeldAccounts::released); }

signals:
    void released();
};

ProjectConfig projectOf(const QString& projectId, CurrencyType currency = CurrencyType::eur) {
    return ProjectConfig::empty().copyWith({.currency = currency, .projectId = projectId});
}

} // namespace

class TestNotifierLifetimes : public QObject {
    Q_OBJECT

private slots:
    void projectConfigDeletedWhileLoadingAndSaving() {
        Run run;
        StoreGate gate(run.db);
        run.container->projectConfigNotifierProvider();
        Run::startLoads();
        QCoro::Task<bool> saving =
            run.container->projectConfigNotifierProvider().updateConfig(projectOf("opened"));
        run.container.reset();
        gate.openAndDrain();
        QVERIFY(saving.isReady());
    }

    // The start load holds the sheet's turn in the store; the added row waits for its turn.
    void sheetDeletedWhileLoadingWithAnOperationQueued() {
        Run run;
        StoreGate gate(run.db);
        ComputationNotifier& sheet = run.container->computationNotifierProvider();
        Run::startLoads();
        QVERIFY(sheet.isBusy());
        QCoro::Task<bool> adding = sheet.addRow(NewRowValues{.description = "Wall"});
        QCoro::Task<bool> undoing = sheet.undo();
        run.container.reset();
        gate.openAndDrain();
        QVERIFY(adding.isReady());
        QVERIFY(undoing.isReady());
    }

    // An operation deleted in the middle of its store calls, and one deleted while its turn
    // was being handed to it.
    void sheetDeletedWhileAnOperationHoldsItsTurn() {
        Run run;
        QVERIFY(syncAwait(
            run.container->projectConfigNotifierProvider().updateConfig(projectOf("p1"))));
        ComputationNotifier& sheet = run.container->computationNotifierProvider();
        Run::startLoads();
        QTRY_VERIFY(!sheet.isBusy());
        QVERIFY(syncAwait(sheet.addRow(NewRowValues{.description = "Wall"})));
        StoreGate gate(run.db);
        QCoro::Task<bool> duplicating = sheet.duplicateRow(sheet.state().rows.toList().first());
        QCoro::Task<bool> sorting = sheet.sortByTotal();
        run.container.reset();
        gate.openAndDrain();
        QVERIFY(duplicating.isReady());
        QVERIFY(sorting.isReady());
    }

    // The conversion lands while the container lives; the sheet's reload it starts is still in
    // the store when the container goes, and the switch that awaits it ends all the same.
    void currencySwitchReloadsOutliveTheirNotifiers() {
        Run run;
        ProjectConfigNotifier& project = run.container->projectConfigNotifierProvider();
        QVERIFY(syncAwait(project.updateConfig(projectOf("p1"))));
        ComputationNotifier& sheet = run.container->computationNotifierProvider();
        run.container->priceListNotifierProvider();
        Run::startLoads();
        QTRY_VERIFY(!sheet.isBusy());
        StoreGate conversion(run.db);
        auto switching = project.switchCurrency(CurrencyType::usd);
        StoreGate reloads(run.db);
        conversion.open();
        QTRY_COMPARE(int(project.state().config.currency), int(CurrencyType::usd));
        QVERIFY(sheet.isBusy());
        QVERIFY(!switching.isReady());
        run.container.reset();
        reloads.openAndDrain();
        QTRY_VERIFY(switching.isReady());
    }

    void currencySwitchDeletedWhileConverting() {
        Run run;
        ProjectConfigNotifier& project = run.container->projectConfigNotifierProvider();
        QVERIFY(syncAwait(project.updateConfig(projectOf("p1"))));
        StoreGate gate(run.db);
        auto switching = project.switchCurrency(CurrencyType::usd);
        run.container.reset();
        gate.openAndDrain();
        QVERIFY(switching.isReady());
    }

    void catalogAndPriceListDeletedWhileLoading() {
        Run run;
        StoreGate gate(run.db);
        CatalogNotifier& catalogs = run.container->catalogNotifierProvider();
        PriceListNotifier& prices = run.container->priceListNotifierProvider();
        Run::startLoads();
        QCoro::Task<> selecting = catalogs.selectCatalog(QStringLiteral("default_catalog"));
        QCoro::Task<> reloading = prices.loadItems();
        run.container.reset();
        gate.openAndDrain();
        QVERIFY(selecting.isReady());
        QVERIFY(reloading.isReady());
    }

    void authDeletedWhileItsCallsRun() {
        auto accounts = std::make_shared<HeldAccounts>();
        auto* notifier = new AuthNotifier(accounts);
        QCoro::Task<> signingIn = notifier->signIn("a@b.c", "secret");
        QCoro::Task<> resetting = notifier->resetPassword("a@b.c");
        delete notifier;
        accounts->release();
        QTRY_VERIFY(signingIn.isReady());
        QTRY_VERIFY(resetting.isReady());
    }
};

QTEST_GUILESS_MAIN(TestNotifierLifetimes)
#include "tst_notifier_lifetimes.moc"
