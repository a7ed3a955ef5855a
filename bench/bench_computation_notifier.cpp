// The sheet's row operations on a 10,000-row sheet, each beside the bare store call it makes,
// in the same run: the difference is the sheet's own work (its turn, the undo step, the new
// row list and the state write). An insert at the top and a duplicate of the first row, which
// renumber every row after them, beside an add at the end. Then the memory a hundred steps keep
// in the undo history, for sorts, duplicates, inserts and reorders beside one-row updates.
#include "bench_main.h"
#include "bench_sheet_rows.h"
#include "domain/repositories/computation_row_repository.h"
#include "presentation/providers/computation_notifier.h"
#include "support/app/app_workspace.h"
#include "support/sync_await.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUuid>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr int sheetRows = 10000;
const QString sheetProject = QStringLiteral("bench-sheet");
const QString storeProject = QStringLiteral("bench-store");
const QString otherProject = QStringLiteral("bench-other");

/// One store with two projects of 10,000 rows: one behind the sheet, one for the bare calls.
struct Bench {
    AppWorkspace app;
    std::shared_ptr<ComputationRowRepository> store =
        app.container.computationRowRepositoryProvider();
    QList<ComputationRow> storeRows = benchSheetRows(storeProject, sheetRows);

    Bench() {
        syncAwait(store->replaceLiveRows(sheetProject, benchSheetRows(sheetProject, sheetRows)));
        syncAwait(store->replaceLiveRows(storeProject, storeRows));
        open(sheetProject);
        if (sheet().state().rows.size() != sheetRows) {
            throw std::runtime_error("the sheet did not load");
        }
    }

    void open(const QString& projectId) {
        app.openProject(projectId);
        app.settledSheet();
        // A sheet left behind deletes itself from the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The sheet opened afresh: its rows loaded, both histories empty.
    ComputationNotifier& freshSheet() {
        open(otherProject);
        open(sheetProject);
        return sheet();
    }

    ComputationNotifier& sheet() { return app.container.computationNotifierProvider(); }
};

Bench& bench() {
    static Bench instance;
    return instance;
}

void check(bool done) {
    if (!done) {
        throw std::runtime_error("the sheet operation failed");
    }
}

void BM_SheetAddRow(benchmark::State& state) {
    ComputationNotifier& sheet = bench().sheet();
    for (auto _ : state) {
        check(syncAwait(sheet.addRow({.description = "Enduit", .unitPrice = 12.0})));
    }
}

void BM_StoreInsertAtNextOrderNumber(benchmark::State& state) {
    auto store = bench().store;
    for (auto _ : state) {
        ComputationRow row{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                           .projectId = storeProject,
                           .description = "Enduit",
                           .category = CategoryType::newConstruction,
                           .unitPrice = 12.0};
        syncAwait(store->insertAtNextOrderNumber(row));
    }
}

// Every row of the sheet moves down one place and takes the next number.
void BM_SheetInsertRowAtTop(benchmark::State& state) {
    ComputationNotifier& sheet = bench().sheet();
    for (auto _ : state) {
        check(syncAwait(sheet.insertRowAt(0, {.description = "Enduit", .unitPrice = 12.0})));
    }
}

// The store's part of it: the new row and the shift of the numbers after it.
void BM_StoreInsertAtOrderNumberAtTop(benchmark::State& state) {
    auto store = bench().store;
    for (auto _ : state) {
        ComputationRow row{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                           .projectId = storeProject,
                           .orderNumber = 1,
                           .description = "Enduit",
                           .category = CategoryType::newConstruction,
                           .unitPrice = 12.0};
        syncAwait(store->insertAtOrderNumber(row));
    }
}

void BM_SheetDuplicateFirstRow(benchmark::State& state) {
    ComputationNotifier& sheet = bench().sheet();
    for (auto _ : state) {
        check(syncAwait(sheet.duplicateRow(sheet.state().rows.first())));
    }
}

void BM_SheetUpdateRow(benchmark::State& state) {
    ComputationNotifier& sheet = bench().sheet();
    ComputationRow row = sheet.state().rows[sheetRows / 2];
    for (auto _ : state) {
        row.unitPrice += 1.0;
        check(syncAwait(sheet.updateRow(row)));
    }
}

void BM_StoreUpdate(benchmark::State& state) {
    auto store = bench().store;
    ComputationRow row = bench().storeRows[sheetRows / 2];
    for (auto _ : state) {
        row.unitPrice += 1.0;
        syncAwait(store->update(row));
    }
}

// Each undo (and redo) restores a 10,000-row sheet; the step it takes back is made untimed.
void BM_SheetUndo(benchmark::State& state) {
    ComputationNotifier& sheet = bench().sheet();
    ComputationRow row = sheet.state().rows[sheetRows / 3];
    for (auto _ : state) {
        state.PauseTiming();
        row.unitPrice += 1.0;
        check(syncAwait(sheet.updateRow(row)));
        state.ResumeTiming();
        check(syncAwait(sheet.undo()));
    }
}

void BM_SheetRedo(benchmark::State& state) {
    ComputationNotifier& sheet = bench().sheet();
    ComputationRow row = sheet.state().rows[sheetRows / 3];
    row.unitPrice += 1.0;
    check(syncAwait(sheet.updateRow(row)));
    for (auto _ : state) {
        state.PauseTiming();
        check(syncAwait(sheet.undo()));
        state.ResumeTiming();
        check(syncAwait(sheet.redo()));
    }
}

void BM_StoreReplaceLiveRows(benchmark::State& state) {
    auto store = bench().store;
    const QList<ComputationRow>& rows = bench().storeRows;
    for (auto _ : state) {
        syncAwait(store->replaceLiveRows(storeProject, rows));
    }
}

// Bytes handed out by the allocator and not yet given back, over every arena and mapped block:
// what a step keeps, whatever allocated it (Qt's containers allocate outside operator new).
double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

constexpr int historySteps = 100;
constexpr double mebibyte = 1024.0 * 1024.0;
// What a hundred one-row updates keep, the measure of the other steps.
std::optional<double> updatesGrowth;

// A hundred steps on a freshly opened sheet; the growth is what the sheet and its history keep.
template <typename Step> double historyGrowth(benchmark::State& state, Step step) {
    double grown = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        ComputationNotifier& sheet = bench().freshSheet();
        const double before = heapInUse();
        state.ResumeTiming();
        for (int i = 0; i < historySteps; ++i) {
            check(syncAwait(step(sheet)));
        }
        state.PauseTiming();
        grown = heapInUse() - before;
        state.ResumeTiming();
    }
    state.counters["grown_MiB"] = grown / mebibyte;
    if (updatesGrowth && *updatesGrowth > 0.0) {
        state.counters["x_updates"] = grown / *updatesGrowth;
    }
    return grown;
}

void BM_SheetHistoryOfUpdates(benchmark::State& state) {
    std::optional<ComputationRow> row;
    updatesGrowth = historyGrowth(state, [&row](ComputationNotifier& sheet) {
        if (!row) {
            row = sheet.state().rows[sheetRows / 2];
        }
        row->unitPrice += 1.0;
        return sheet.updateRow(*row);
    });
}

// Every row is in the one section already, as after an add: the sort leaves the order.
void BM_SheetHistoryOfSorts(benchmark::State& state) {
    historyGrowth(state, [](ComputationNotifier& sheet) { return sheet.sortBySection(); });
}

void BM_SheetHistoryOfDuplicates(benchmark::State& state) {
    historyGrowth(state, [](ComputationNotifier& sheet) {
        return sheet.duplicateRow(sheet.state().rows.last());
    });
}

// The steps that renumber every row: each moves the rows below it (or all of them) to new
// numbers.
void BM_SheetHistoryOfInsertsAtTop(benchmark::State& state) {
    historyGrowth(state, [](ComputationNotifier& sheet) {
        return sheet.insertRowAt(0, {.description = "Enduit", .unitPrice = 12.0});
    });
}

void BM_SheetHistoryOfFirstRowDuplicates(benchmark::State& state) {
    historyGrowth(state, [](ComputationNotifier& sheet) {
        return sheet.duplicateRow(sheet.state().rows.first());
    });
}

void BM_SheetHistoryOfReversedReorders(benchmark::State& state) {
    historyGrowth(state, [](ComputationNotifier& sheet) {
        QList<ComputationRow> reversed = sheet.state().rows.toList();
        std::reverse(reversed.begin(), reversed.end());
        return sheet.reorderRows(std::move(reversed));
    });
}

// The store's work runs on its own thread, so only wall time means anything.
BENCHMARK(BM_SheetAddRow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StoreInsertAtNextOrderNumber)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SheetInsertRowAtTop)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StoreInsertAtOrderNumberAtTop)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SheetDuplicateFirstRow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SheetUpdateRow)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StoreUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SheetUndo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SheetRedo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreReplaceLiveRows)->Unit(benchmark::kMillisecond)->UseRealTime();
// One run each: the figure is the memory kept, the time is that of the hundred steps.
BENCHMARK(BM_SheetHistoryOfUpdates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SheetHistoryOfSorts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SheetHistoryOfDuplicates)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SheetHistoryOfInsertsAtTop)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_SheetHistoryOfFirstRowDuplicates)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_SheetHistoryOfReversedReorders)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] { bench(); });
}
