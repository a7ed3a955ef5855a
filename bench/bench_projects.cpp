// Listing an owner's projects with the two figures each project card shows, on a store of
// 1,000 projects of 100 rows each.
#include "bench_main.h"
#include "core/utils/app_folders.h"
#include "data/database/database_helper.h"
#include "data/repositories/config_draft_repository_impl.h"
#include "support/sync_await.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

namespace {

constexpr int projectCount = 1000;
constexpr int rowsPerProject = 100;
const QString owner = QStringLiteral("account-1");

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
            ConfigDraft draft =
                ConfigDraft::empty(QStringLiteral("project-%1").arg(p), owner, start.addSecs(p));
            draft.clientName = QStringLiteral("Client %1").arg(p);
            syncAwait(drafts->saveDraft(draft));
        }
        const auto fill = [](SQLite::Database& c) {
            SQLite::Transaction transaction(c);
            SQLite::Statement insert(c, "INSERT INTO computation_rows (row_id, project_id, "
                                        "order_number, description, quantity, unit_price, total) "
                                        "VALUES (?, ?, ?, 'Row', 2.0, 12.5, 25.0)");
            for (int p = 0; p < projectCount; ++p) {
                const std::string project = "project-" + std::to_string(p);
                for (int r = 0; r < rowsPerProject; ++r) {
                    insert.bind(1, project + "-row-" + std::to_string(r));
                    insert.bind(2, project);
                    insert.bind(3, r);
                    insert.exec();
                    insert.reset();
                }
            }
            transaction.commit();
        };
        syncAwait(db->run(fill));
    }
};

Store& store() {
    static Store instance;
    return instance;
}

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
    state.SetItemsProcessed(state.iterations() * projectCount);
}
BENCHMARK(BM_ListDraftsWithTotalsAndRowCounts)->Unit(benchmark::kMillisecond);

// What the dashboard's load reads: the list and every project's figures in one read.
void BM_ListDraftsWithFiguresInOneRead(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        const QList<ConfigDraft> drafts = syncAwait(s.drafts->getAllDrafts(owner));
        const QHash<QString, ProjectFigures> figures =
            syncAwait(s.drafts->getProjectFigures(owner));
        double sum = 0;
        int rows = 0;
        for (const ConfigDraft& draft : drafts) {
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
}
BENCHMARK(BM_ListDraftsWithFiguresInOneRead)->Unit(benchmark::kMillisecond);

void BM_ListDraftsOnly(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        benchmark::DoNotOptimize(syncAwait(s.drafts->getAllDrafts(owner)));
    }
}
BENCHMARK(BM_ListDraftsOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
