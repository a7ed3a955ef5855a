// The contract modules over sheets of 10,000 and 100,000 rows, every second row a dated
// measurement of the wall before it, each beside the bare SQL that makes the same change to the
// store, in the same run:
// - a closing (the certificate stored and every uncovered measurement stamped with its key, the
//   sheet's list, the certificates and the measurement book's figures following), beside one
//   transaction of an INSERT and an UPDATE ... WHERE row_id IN (...); its `stall_ms` is the
//   longest the event loop waited for a turn meanwhile, the longest the window could not draw;
// - a baseline snapshot, beside a DELETE and an INSERT ... SELECT ... GROUP BY in one
//   transaction;
// - the measurement book's figures following one edit of the sheet, beside the same figures read
//   from every row (as they were before they followed edits) and the store's update of the row;
// - one edit of the sheet with no module open, with the measurement book open and with the
//   certificates open (their cells and screens following it).
#include "bench_main.h"
#include "bench_sheet_rows.h"
#include "domain/contract/measurement_book.h"
#include "domain/repositories/computation_row_repository.h"
#include "presentation/models/sheet_rows_model.h"
#include "presentation/providers/computation_notifier.h"
#include "presentation/providers/contract/measurement_book_cells.h"
#include "presentation/providers/contract/measurement_book_tally.h"
#include "presentation/providers/contract/sal_notifier.h"
#include "presentation/providers/contract/variant_notifier.h"
#include "presentation/screens/libretto/libretto_controller.h"
#include "presentation/screens/sal/sal_controller.h"
#include "support/app/app_workspace.h"
#include "support/sync_await.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

QString projectOf(const char* use, int rows) {
    return QStringLiteral("bench-%1-%2").arg(QLatin1String(use)).arg(rows);
}

/// A run of the application whose store holds, for each size asked for, a sheet for the
/// application's operations and a copy of it for the bare SQL.
struct Run {
    AppWorkspace app;
    std::map<int, bool> seeded;

    void seed(int rows) {
        if (seeded[rows]) {
            return;
        }
        auto store = app.container.computationRowRepositoryProvider();
        for (const char* use : {"sheet", "bare"}) {
            const QString project = projectOf(use, rows);
            syncAwait(store->replaceLiveRows(project, benchMeasuredSheetRows(project, rows)));
        }
        seeded[rows] = true;
    }

    /// The sheet of that size opened afresh, its rows as the store holds them.
    ComputationNotifier& open(int rows) {
        seed(rows);
        app.openProject(projectOf("sheet", rows));
        ComputationNotifier& sheet = app.settledSheet();
        // A sheet left behind deletes itself from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (sheet.state().rows.size() != rows) {
            throw std::runtime_error("the sheet did not load");
        }
        return sheet;
    }

    template <typename Work> void sql(Work work) {
        auto running = app.db.run(std::move(work));
        syncAwait(std::move(running));
    }

    /// No certificate in either project of that size, no row covered.
    void uncertify(int rows) {
        sql([rows](SQLite::Database& c) {
            for (const char* use : {"sheet", "bare"}) {
                const std::string project = projectOf(use, rows).toStdString();
                SQLite::Statement uncover(c, "UPDATE computation_rows SET sal_id = NULL "
                                             "WHERE project_id = ?");
                uncover.bind(1, project);
                uncover.exec();
                SQLite::Statement removal(c, "DELETE FROM sal_records WHERE project_id = ?");
                removal.bind(1, project);
                removal.exec();
            }
        });
    }
};

Run& run() {
    static Run instance;
    return instance;
}

void check(bool done, const char* what) {
    if (!done) {
        throw std::runtime_error(what);
    }
}

/// The longest wait of the event loop for a turn between start() and stop(), in milliseconds.
class StallMeter {
public:
    StallMeter() {
        m_ticks.setInterval(1);
        m_ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticks, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_sinceTick.restart()); });
    }
    void start() {
        m_sinceTick.start();
        m_ticks.start();
    }
    void stop() {
        m_longest = std::max(m_longest, m_sinceTick.elapsed());
        m_ticks.stop();
    }
    double longestMs() const { return double(m_longest); }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

void BM_ClosePeriod(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    Run& r = run();
    ComputationNotifier* sheet = &r.open(rows);
    // The window shows the sheet and the certificate screen, where a closing starts: the
    // sheet's list and the measurement book's cells follow it.
    r.app.container.measurementBookCellsProvider();
    const SheetRowsModel shown(r.app.container);
    SalNotifier& sals = r.app.container.salNotifierProvider();
    const QString project = projectOf("sheet", rows);
    const QDateTime start(QDate(2026, 3, 1), QTime(0, 0));
    StallMeter stalls;
    for (auto _ : state) {
        state.PauseTiming();
        r.uncertify(rows);
        check(syncAwait(sheet->loadRows()), "the sheet did not load");
        syncAwait(sals.loadSals(project));
        stalls.start();
        state.ResumeTiming();
        const SalNotifier::Closing closed =
            syncAwait(sals.closePeriod(project, start, start.addMonths(1), 0.0, 0.0, QString()));
        state.PauseTiming();
        stalls.stop();
        check(closed.outcome == SalNotifier::Closing::Outcome::closed &&
                  closed.sal->rowCount == rows / 2,
              "the closing certified other rows");
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = stalls.longestMs();
}

void BM_ClosePeriodBareSql(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    Run& r = run();
    r.seed(rows);
    const std::string project = projectOf("bare", rows).toStdString();
    std::string ids;
    for (int i = 1; i < rows; i += 2) {
        ids += (ids.empty() ? "'" : ",'") + project + "-row-" + std::to_string(i) + "'";
    }
    const std::string stamp =
        "UPDATE computation_rows SET sal_id = ? WHERE row_id IN (" + ids + ")";
    for (auto _ : state) {
        state.PauseTiming();
        r.uncertify(rows);
        state.ResumeTiming();
        r.sql([&](SQLite::Database& c) {
            c.exec("BEGIN IMMEDIATE");
            SQLite::Statement insert(c, "INSERT INTO sal_records (project_id, sal_number, "
                                        "period_start, period_end, closed_at, current_amount, "
                                        "total_amount, net_payable, row_count) "
                                        "VALUES (?, 1, '2026-03-01', '2026-04-01', "
                                        "'2026-04-01', 1.0, 1.0, 1.0, ?)");
            insert.bind(1, project);
            insert.bind(2, rows / 2);
            insert.exec();
            SQLite::Statement update(c, stamp);
            update.bind(1, static_cast<int64_t>(c.getLastInsertRowid()));
            check(update.exec() == rows / 2, "the bare update stamped other rows");
            c.exec("COMMIT");
        });
    }
}

void BM_SnapshotBaseline(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    Run& r = run();
    r.open(rows);
    VariantNotifier& variants = r.app.container.variantNotifierProvider();
    const QString project = projectOf("sheet", rows);
    for (auto _ : state) {
        syncAwait(variants.snapshotBaseline(project));
    }
    check(variants.state().records.size() == rows / 2, "the baseline holds other items");
}

void BM_SnapshotBaselineBareSql(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    Run& r = run();
    r.seed(rows);
    const std::string project = projectOf("bare", rows).toStdString();
    for (auto _ : state) {
        r.sql([&](SQLite::Database& c) {
            c.exec("BEGIN IMMEDIATE");
            SQLite::Statement removal(c, "DELETE FROM variant_records WHERE project_id = ?");
            removal.bind(1, project);
            removal.exec();
            SQLite::Statement freeze(
                c, "INSERT INTO variant_records (id, project_id, description, baseline_quantity, "
                   "approved_quantity, unit_price) "
                   "SELECT lower(hex(randomblob(16))), project_id, description, SUM(quantity), "
                   "SUM(quantity), MIN(unit_price) FROM computation_rows "
                   "WHERE project_id = ? AND is_deleted = 0 AND is_accounting = 0 "
                   "GROUP BY description");
            freeze.bind(1, project);
            check(freeze.exec() == rows / 2, "the bare baseline holds other items");
            c.exec("COMMIT");
        });
    }
}

/// A sheet's rows in memory and one row of its middle, edited in turn.
struct EditedRows {
    explicit EditedRows(int count)
        : rows(benchMeasuredSheetRows(QStringLiteral("bench-memory"), count))
        , at(count / 2) {}

    void edit() {
        ComputationRow row = rows.at(at);
        row.length = row.length.value_or(0.0) + 0.01;
        rows.replace(at, row);
    }

    SharedRowList rows;
    qsizetype at;
};

void BM_BookFiguresAfterOneEdit(benchmark::State& state) {
    EditedRows sheet(static_cast<int>(state.range(0)));
    MeasurementBookTally tally;
    tally.follow(sheet.rows);
    for (auto _ : state) {
        state.PauseTiming();
        sheet.edit();
        state.ResumeTiming();
        tally.follow(sheet.rows);
        benchmark::DoNotOptimize(tally.itemProgress().size());
        benchmark::DoNotOptimize(tally.computoTotal());
    }
}

// Every figure read from every row: the two books filtered out, their totals and the items.
void BM_BookFiguresReadWhole(benchmark::State& state) {
    EditedRows sheet(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        sheet.edit();
        state.ResumeTiming();
        SharedRowList bill = sheet.rows;
        bill.removeIf(MeasurementBook::isMeasurement);
        SharedRowList measured = sheet.rows;
        measured.removeIf([](const ComputationRow& row) { return !row.isAccounting; });
        SharedRowList unpaid = measured;
        unpaid.removeIf([](const ComputationRow& row) { return row.salId.has_value(); });
        benchmark::DoNotOptimize(MeasurementBook::total(bill) + MeasurementBook::total(measured) +
                                 MeasurementBook::total(unpaid));
        benchmark::DoNotOptimize(MeasurementBook::itemProgress(bill, measured).size());
    }
}

// The store's part of one edit.
void BM_StoreUpdateRow(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    Run& r = run();
    r.seed(rows);
    auto store = r.app.container.computationRowRepositoryProvider();
    const QString project = projectOf("bare", rows);
    ComputationRow row = benchMeasuredSheetRows(project, rows).at(rows / 2);
    for (auto _ : state) {
        row.length = row.length.value_or(0.0) + 0.01;
        syncAwait(store->update(row));
    }
}

enum class OpenModule { none, measurementBook, certificates };

/// One edit of the sheet's middle row after another, in a run of its own, with the module's
/// screen open.
void sheetEdits(benchmark::State& state, OpenModule module) {
    const auto rows = static_cast<int>(state.range(0));
    // Each case in a run of its own: once made, the module cells follow the sheet for the run.
    AppWorkspace app;
    const QString project = projectOf("sheet", rows);
    syncAwait(app.container.computationRowRepositoryProvider()->replaceLiveRows(
        project, benchMeasuredSheetRows(project, rows)));
    app.openProject(project);
    ComputationNotifier& sheet = app.settledSheet();
    std::unique_ptr<QObject> screen;
    if (module == OpenModule::measurementBook) {
        screen = std::make_unique<LibrettoController>(app.container);
    } else if (module == OpenModule::certificates) {
        screen = std::make_unique<SalController>(app.container);
    }
    AppWorkspace::settle(sheet);
    ComputationRow row = sheet.state().rows.at(rows / 2);
    for (auto _ : state) {
        row.length = row.length.value_or(0.0) + 0.01;
        check(syncAwait(sheet.updateRow(row)), "the edit failed");
    }
    screen.reset();
    AppWorkspace::settle(sheet);
}

void BM_SheetEditNoModuleOpen(benchmark::State& state) {
    sheetEdits(state, OpenModule::none);
}

void BM_SheetEditMeasurementBookOpen(benchmark::State& state) {
    sheetEdits(state, OpenModule::measurementBook);
}

void BM_SheetEditCertificatesOpen(benchmark::State& state) {
    sheetEdits(state, OpenModule::certificates);
}

// The store's work runs on its own thread, so only wall time means anything. A 100,000-row
// closing is timed a few times only: each is set up by reloading the whole sheet.
BENCHMARK(BM_ClosePeriod)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ClosePeriodBareSql)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);
BENCHMARK(BM_ClosePeriod)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ClosePeriodBareSql)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SnapshotBaseline)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SnapshotBaselineBareSql)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BookFiguresAfterOneEdit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookFiguresReadWhole)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreUpdateRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SheetEditNoModuleOpen)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SheetEditMeasurementBookOpen)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SheetEditCertificatesOpen)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
