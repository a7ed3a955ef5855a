// The takeoff PDF at 500, 5,000 and 20,000 rows, and the same table rendered by pdfmake on
// Node side by side (bench/pdfmake/render_table.js; scripts/bench installs it). Peak memory is
// each renderer's whole process: ours in a forked child that builds one document, pdfmake's
// Node process as Node reports it.
#include "core/l10n/app_localizations.h"
#include "services/exports/pdf_export_service.h"

#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Must match rows() in bench/pdfmake/render_table.js.
QList<ComputationRow> benchRows(int n) {
    QList<ComputationRow> rows;
    rows.reserve(n);
    for (int i = 1; i <= n; ++i) {
        ComputationRow row;
        row.id = QString::number(i);
        row.projectId = QStringLiteral("bench");
        row.orderNumber = i;
        row.description =
            QStringLiteral("Row %1: reinforced concrete for strip foundations, dosed at 350 kg/m³")
                .arg(i);
        row.category = CategoryType::newConstruction;
        row.sectionName = QStringLiteral("section_%1").arg((i - 1) / 25);
        row.notes = i % 10 == 0 ? QStringLiteral("Checked on site, %1").arg(i) : QString();
        row.multiplier = i % 3 == 0 ? 2 : 1;
        row.length = 1 + (i % 7) * 0.5;
        row.width = 0.6;
        row.height = i % 2 == 0 ? std::optional(0.4) : std::nullopt;
        row.unitType = UnitType::m3;
        row.calcMode = CalcMode::volume;
        row.unitPrice = 85 + (i % 11);
        rows.append(row);
    }
    return rows;
}

ProjectConfig benchConfig() {
    ProjectConfig config;
    config.projectId = QStringLiteral("bench");
    config.country = QStringLiteral("France");
    config.city = QStringLiteral("Lyon");
    config.clientName = QStringLiteral("Bench client");
    config.technicianName = QStringLiteral("Bench technician");
    config.currency = CurrencyType::eur;
    return config;
}

QByteArray buildDocument(const QList<ComputationRow>& rows) {
    return PdfExportService::build(benchConfig(), rows, std::nullopt,
                                   AppLocalizations::of(u"en"_qs), QDate(2025, 3, 5));
}

double peakMegabytes(const rusage& usage) {
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in kilobytes
}

void BM_TakeoffPdf(benchmark::State& state) {
    const QList<ComputationRow> rows = benchRows(static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = buildDocument(rows);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_kb"] = static_cast<double>(bytes) / 1024.0;

    // Peak memory of a process that does nothing but build this one document.
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray pdf = buildDocument(rows);
        _exit(pdf.isEmpty() ? 1 : 0);
    }
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        state.counters["peak_rss_mb"] = peakMegabytes(usage);
    }
}
BENCHMARK(BM_TakeoffPdf)->Arg(500)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// pdfmake times each render inside Node (start-up and module loading excluded) and prints one
// line per iteration; the benchmark replays those times.
void BM_PdfmakeTable(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::path(QB_BENCH_DIR) / "pdfmake";
    if (!std::filesystem::exists(dir / "node_modules" / "pdfmake")) {
        state.SkipWithError("pdfmake is not installed: run `npm ci` in bench/pdfmake");
        return;
    }
    constexpr int iterations = 3;
    QProcess node;
    node.setWorkingDirectory(QString::fromStdString(dir.string()));
    node.start(QStringLiteral("node"),
               {QStringLiteral("render_table.js"), QString::number(state.range(0)),
                QString::number(iterations)});
    if (!node.waitForFinished(30 * 60 * 1000) || node.exitCode() != 0) {
        state.SkipWithError("node render_table.js failed");
        return;
    }
    QList<double> seconds;
    qsizetype bytes = 0;
    double peakKilobytes = 0;
    for (const QByteArray& line : node.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 2) {
            seconds.append(fields[0].toDouble() / 1000.0);
            bytes = fields[1].toLongLong();
        } else if (fields.size() == 3 && fields[0] == "maxrss") {
            peakKilobytes = fields[1].toDouble();
        }
    }
    if (seconds.isEmpty()) {
        state.SkipWithError("node render_table.js printed no timing");
        return;
    }
    // The first render warms the JIT up; it is left out.
    if (seconds.size() > 1) {
        seconds.removeFirst();
    }
    qsizetype next = 0;
    for (auto _ : state) {
        state.SetIterationTime(seconds[next % seconds.size()]);
        ++next;
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_kb"] = static_cast<double>(bytes) / 1024.0;
    state.counters["peak_rss_mb"] = peakKilobytes / 1024.0;
}
BENCHMARK(BM_PdfmakeTable)
    ->Arg(500)
    ->Arg(5000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
