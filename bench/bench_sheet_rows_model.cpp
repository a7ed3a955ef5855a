// The sheet's list model following one edited row, on sheets of 100 and 10,000 rows: the
// work it does between the sheet's change and the one dataChanged it emits. The two figures
// should stay close; the model must not walk the whole sheet per change. Beside it, the model
// given a whole sheet at once.
#include "bench_main.h"
#include "bench_sheet_rows.h"
#include "presentation/models/sheet_rows_model.h"
#include "presentation/providers/computation_notifier.h"
#include "support/app/app_workspace.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

/// A model over the container's (empty, idle) sheet, handed rows directly as the sheet's
/// changes would hand them.
struct Bench {
    AppWorkspace app;
    std::unique_ptr<SheetRowsModel> model;
    int changes = 0;

    Bench() {
        app.settledSheet();
        model = std::make_unique<SheetRowsModel>(app.container);
        QObject::connect(model.get(), &QAbstractItemModel::dataChanged, [this] { ++changes; });
    }
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// Each turn shows the sheet with its middle row replaced, then the sheet as it was: two
// updates of one row each.
void BM_SheetRowsModelUpdate(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    SheetRowsModel& model = *bench().model;
    const SharedRowList sheet = benchSheetRows(QStringLiteral("bench"), count);
    SharedRowList edited = sheet;
    ComputationRow row = sheet[count / 2];
    // A new description: the row's section and its subtotal stay as they are.
    row.description += QStringLiteral(" (edited)");
    edited.replace(count / 2, row);
    model.showRows(sheet);
    bench().changes = 0;
    for (auto _ : state) {
        model.showRows(edited);
        model.showRows(sheet);
    }
    if (bench().changes != 2 * static_cast<int>(state.iterations())) {
        throw std::runtime_error("an update did not give exactly one dataChanged");
    }
    state.SetItemsProcessed(2 * state.iterations());
}

BENCHMARK(BM_SheetRowsModelUpdate)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A model that shows no rows given a whole sheet, its sections and subtotals included: what
// opening a project costs the model.
void BM_SheetRowsModelBuild(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    SheetRowsModel& model = *bench().model;
    const SharedRowList sheet = benchSheetRows(QStringLiteral("bench"), count);
    const SharedRowList none;
    for (auto _ : state) {
        state.PauseTiming();
        model.showRows(none);
        state.ResumeTiming();
        model.showRows(sheet);
    }
    if (model.rowCount() != count) {
        throw std::runtime_error("the model did not show the whole sheet");
    }
}

BENCHMARK(BM_SheetRowsModelBuild)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv, [] { bench(); });
}
