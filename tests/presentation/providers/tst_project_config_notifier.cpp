/*
 * Runs the active project's configuration against a store built anew for each test, through
 * start-up, opening a project and a refused save. A change goes in through updateConfig, whose
 * awaited bool tells whether it took, and is read back from the container's active project and
 * currency. The start load finishes through the event loop, so tests call settle before they rely
 * on its outcome.
 */
#include "data/repositories/project_config_repository_impl.h"
#include "presentation/app/app_container.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/project_config_notifier.h"
#include "support/app/app_workspace.h"
#include "support/sync_await.h"

#include <QUuid>
#include <QtTest>

#include <SQLiteCpp/Database.h>

namespace {

ProjectConfig configOf(const QString& projectId, CurrencyType currency = CurrencyType::eur) {
    return ProjectConfig::empty().copyWith({.currency = currency, .projectId = projectId});
}

struct Run : AppWorkspace {
    ProjectConfigNotifier& project() { return container.projectConfigNotifierProvider(); }
    void settle() {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!project().state().isLoading);
    }
};

} // namespace

class TestProjectConfigNotifier : public QObject {
    Q_OBJECT

private slots:
    void startOnAFreshStoreMakesANewProject() {
        Run run;
        QCOMPARE(run.container.activeProjectIdProvider(), QString());
        run.settle();
        // fromString gives a null QUuid for text it cannot parse, so an empty identifier fails
        // here as well as a malformed one.
        QVERIFY(!QUuid::fromString(run.container.activeProjectIdProvider()).isNull());
        QCOMPARE(debugName(run.container.activeCurrencyProvider()), debugName(CurrencyType::eur));
    }

    // The opening caller starts updateConfig before the start load has run; the start load
    // lands later but never replaces the project that was opened.
    void startLoadNeverReplacesTheOpenedProject() {
        Run run;
        ProjectConfigRepositoryImpl store(run.db);
        // Stored before this test first asks for the notifier, so the start load has another
        // project to find.
        syncAwait(store.save(configOf("stored-first")));
        ProjectConfigNotifier& project = run.project();
        QVERIFY(syncAwait(project.updateConfig(configOf("opened", CurrencyType::usd))));
        run.settle();
        QCOMPARE(run.container.activeProjectIdProvider(), QStringLiteral("opened"));
        QCOMPARE(debugName(run.container.activeCurrencyProvider()), debugName(CurrencyType::usd));
    }

    // A refused store leaves the project that was active; the caller is told.
    void failedUpdateKeepsTheActiveProject() {
        Run run;
        QVERIFY(syncAwait(run.project().updateConfig(configOf("first"))));
        run.settle();
        ComputationNotifier& sheet = run.container.computationNotifierProvider();
        {
            // A second connection, closed at the end of this block, so the triggers are in place
            // before the update is tried. It waits up to 20000 ms for a lock.
            SQLite::Database c(run.db.databasePath().toStdString(), SQLite::OPEN_READWRITE, 20000);
            c.exec("CREATE TRIGGER refuse BEFORE INSERT ON project_config "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
            // With both statements refused, the save fails whether it inserts a row or updates the
            // stored one.
            c.exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON project_config "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        }
        QSignalSpy sheets(&run.container, &AppContainer::computationNotifierChanged);
        QVERIFY(!syncAwait(run.project().updateConfig(configOf("second"))));
        QCOMPARE(run.container.activeProjectIdProvider(), QStringLiteral("first"));
        QVERIFY(!run.project().state().isLoading);
        // The same address and no signal: the sheet built for "first" was not replaced.
        QCOMPARE(&run.container.computationNotifierProvider(), &sheet);
        QCOMPARE(sheets.size(), 0);
        QTRY_VERIFY(!sheet.isBusy());
    }
};

QTEST_GUILESS_MAIN(TestProjectConfigNotifier)
#include "tst_project_config_notifier.moc"
