/*
 * Asks the container for the same object more than once and compares the results for identity.
 * Each slot builds a workspace of its own, so neither depends on what the other created. One slot
 * covers the store's repositories and use cases together with the database file on disk; the other
 * follows the recycle bin across a turn of the event loop.
 */
#include "data/repositories/recycle_bin_repository.h"
#include "presentation/app/app_container.h"
#include "support/app/app_workspace.h"

#include <QtTest>

class TestAppContainerCells : public QObject {
    Q_OBJECT

private slots:
    // Each store cell gives one object for the whole run; building them opens nothing.
    void storeCellsAreBuiltOnceWithoutOpeningTheStore() {
        AppWorkspace app;
        AppContainer& c = app.container;
        QCOMPARE(c.computationRowRepositoryProvider(), c.computationRowRepositoryProvider());
        QCOMPARE(c.getAllComputationRowsProvider(), c.getAllComputationRowsProvider());
        QCOMPARE(c.addComputationRowProvider(), c.addComputationRowProvider());
        QCOMPARE(c.updateComputationRowProvider(), c.updateComputationRowProvider());
        QCOMPARE(c.deleteComputationRowProvider(), c.deleteComputationRowProvider());
        QCOMPARE(c.reorderComputationRowsProvider(), c.reorderComputationRowsProvider());
        QCOMPARE(c.rowPhotoRepositoryProvider(), c.rowPhotoRepositoryProvider());
        QCOMPARE(c.zoneRepositoryProvider(), c.zoneRepositoryProvider());
        QCOMPARE(c.salRepositoryProvider(), c.salRepositoryProvider());
        QCOMPARE(c.variantRepositoryProvider(), c.variantRepositoryProvider());
        QCOMPARE(c.templateServiceProvider(), c.templateServiceProvider());
        // Comes last so that it covers every cell built above: a constructor that opened the
        // database would have left its file here.
        QVERIFY(!QFile::exists(app.db.databasePath()));
    }

    // An offline start works for the local guest; the bin is kept while the user stays.
    void recycleBinBelongsToTheSignedInUser() {
        AppWorkspace app;
        AppContainer& c = app.container;
        const auto bin = c.recycleBinRepositoryProvider();
        QCOMPARE(bin->ownerId(), QStringLiteral("offline-user"));
        // Lets events queued during the start be delivered first, since one of them could make the
        // container replace the bin.
        QCoreApplication::processEvents();
        QCOMPARE(c.recycleBinRepositoryProvider(), bin);
    }
};

// These tests need an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestAppContainerCells)
#include "tst_app_container_cells.moc"
