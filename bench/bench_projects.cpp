// Listing an owner's projects with the two figures each project card shows, on a store of
// 1,000 projects of 100 rows each (every second one a dated measurement), beside listing the
// projects alone.
#include "bench_main.h"
#include "bench_sheet_rows.h"
#include "core/utils/app_folders.h"
#include "data/database/database_helper.h"
#include "data/database/schema.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "support/sync_await.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>

namespace {

// Fills one store on first use and shares it between three benchmarks, which differ in how the
// project figures are fetched: by two calls per project, by one call for the owner, or not at all.
// The first two add the figures up and check the row count against the expected 100,000, so a
// half-filled store cannot pass for a fast one. Since the store is shared, a benchmark that
// changes its schema has to restore it before returning.
constexpr int projectCount = 1000;
constexpr int rowsPerProject = 100;
const QString owner = QStringLiteral("account-1");

// Members are destroyed in reverse order: the repository goes before the database it refers to,
// and the temporary directory last, once nothing uses the files in it.
struct Store {
    QTemporaryDir dir;
    std::unique_ptr<DatabaseHelper> db;
    std::unique_ptr<ConfigDraftRepositoryImpl> drafts;

    Store() {
        const QString docs = dir.filePath(QStringLiteral("docs"));
        QDir().mkpath(docs);
        db = std::make_unique<DatabaseHelper>(std::make_shared<FixedAppFolders>(docs, dir.path()));
        drafts = std::make_unique<ConfigDraftRepositoryImpl>(*db);
        const QDateTime start = QDateTime::currentDateTime();
        for (int p = 0; p < projectCount; ++p) {
            // Each draft gets its own time, one second after the previous one: project-999 is 999
            // seconds later than project-0.
            ConfigDraft draft =
                ConfigDraft::empty(QStringLiteral("project-%1").arg(p), owner, start.addSecs(p));
            draft.clientName = QStringLiteral("Client %1").arg(p);
            syncAwait(drafts->saveDraft(draft));
        }
        // Rows as the sheet stores them, every column written, half of them measurements.
        ComputationRowRepositoryImpl rows(*db);
        for (int p = 0; p < projectCount; ++p) {
            const QString project = QStringLiteral("project-%1").arg(p);
            syncAwait(
                rows.replaceLiveRows(project, benchMeasuredSheetRows(project, rowsPerProject)));
        }
    }
};

// The first benchmark to call this pays for the filling, but before its timed loop starts. Later
// calls, including repeated runs of the same benchmark, get the same store.
Store& store() {
    static Store instance;
    return instance;
}

// Costs 2,001 awaited calls per iteration: one for the list, then a total and a row count for each
// of the 1,000 projects.
void BM_ListDraftsWithTotalsAndRowCounts(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        const QList<ConfigDraft> drafts = syncAwait(s.drafts->getAllDrafts(owner));
        double sum = 0;
        int rows = 0;
        for (const ConfigDraft& draft : drafts) {
            sum += syncAwait(s.drafts->getProjectTotal(draft.draftId));
            rows += syncAwait(s.drafts->getProjectRowCount(draft.draftId));
        }
        if (drafts.size() != projectCount || rows != projectCount * rowsPerProject) {
            state.SkipWithError("the store does not hold the expected projects");
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts projects, not iterations, so the reported rate is projects listed per second.
    state.SetItemsProcessed(state.iterations() * projectCount);
}
BENCHMARK(BM_ListDraftsWithTotalsAndRowCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the dashboard's load reads: the list and every project's figures in one read, the
// figures from their index (the argument 1) or, as before it, from every row (0).
void BM_ListDraftsWithFiguresInOneRead(benchmark::State& state) {
    Store& s = store();
    const bool indexed = state.range(0) == 1;
    // The index is dropped outside the timed loop. The statement has no IF EXISTS, so it fails if
    // an earlier run left the index missing.
    if (!indexed) {
        syncAwait(s.db->run(
            [](SQLite::Database& c) { c.exec("DROP INDEX idx_computation_project_figures"); }));
    }
    for (auto _ : state) {
        const QList<ConfigDraft> drafts = syncAwait(s.drafts->getAllDrafts(owner));
        const QHash<QString, ProjectFigures> figures =
            syncAwait(s.drafts->getProjectFigures(owner));
        double sum = 0;
        int rows = 0;
        for (const ConfigDraft& draft : drafts) {
            // A project absent from the hash gives a default-constructed value instead of an
            // error; the row count check below is what would reveal the gap.
            const ProjectFigures shown = figures.value(draft.draftId);
            sum += shown.total;
            rows += shown.rowCount;
        }
        if (drafts.size() != projectCount || rows != projectCount * rowsPerProject) {
            state.SkipWithError("the store does not hold the expected projects");
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * projectCount);
    if (!indexed) {
        // Puts the read indexes back for the next run and for the other benchmarks on this store.
        syncAwait(s.db->run([](SQLite::Database& c) { Schema::addReadIndexes(c); }));
    }
}
BENCHMARK(BM_ListDraftsWithFiguresInOneRead)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The baseline: what the two benchmarks above take beyond this is the price of the figures.
void BM_ListDraftsOnly(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        benchmark::DoNotOptimize(syncAwait(s.drafts->getAllDrafts(owner)));
    }
}
BENCHMARK(BM_ListDraftsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
