// Reading a 20,000-row bill of quantities from an XLSX workbook written by libxlsxwriter, set
// against SheetJS reading the same file in Node (bench/sheetjs_read.js; `npm ci` in bench/
// installs it, scripts/bench does so).
#include "services/imports/import_file.h"
#include "services/imports/xlsx_import_service.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

// Generates one workbook on first use and has two readers parse the same sheet of it. The
// in-process benchmark loads the bytes once and parses them in every iteration. The Node benchmark
// starts a single process for all its iterations, then replays the seconds it reported, one per
// iteration. Both publish a row count without the header, which shows whether they read the same
// amount.
constexpr int rowCount = 20'000;
const QString sheetName = QStringLiteral("Calcul");

// Writes the workbook once per run: a cover sheet, then the computation sheet with a header
// and rowCount rows of texts (shared strings) and numbers.
const QString& workbookPath() {
    // The folder must be declared before the path, whose initializer uses it, and being static it
    // keeps the file in place until the process ends.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("boq_20000.xlsx"));
        lxw_workbook* workbook = workbook_new(file.toUtf8().constData());
        lxw_worksheet* cover = workbook_add_worksheet(workbook, "Couverture");
        worksheet_write_string(cover, 0, 0, "Projet de bâtiment – devis quantitatif", nullptr);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
        const char* header[] = {"Lot",           "Désignation", "Unité",    "Quantité",
                                "Prix unitaire", "Total HT",    "Remarques"};
        for (int c = 0; c < 7; ++c) {
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), header[c], nullptr);
        }
        const char* units[] = {"m²", "m³", "ml", "u", "kg", "ff"};
        // Row 0 holds the header, so data starts at 1. Row 1 gets "Lot 2", unit "m³", quantity
        // 1.5, price 13.75 and total 20.625. The lots repeat over twelve values while each
        // description is unique, so the shared strings include both kinds.
        for (int r = 1; r <= rowCount; ++r) {
            const auto row = static_cast<lxw_row_t>(r);
            const QByteArray lot = QStringLiteral("Lot %1 – gros œuvre").arg(r % 12 + 1).toUtf8();
            const QByteArray text =
                QStringLiteral("Béton armé C25/30 pour poteaux et poutres, poste %1")
                    .arg(r)
                    .toUtf8();
            const double quantity = 0.5 + r % 50;
            const double price = 12.75 + r % 100;
            worksheet_write_string(sheet, row, 0, lot.constData(), nullptr);
            worksheet_write_string(sheet, row, 1, text.constData(), nullptr);
            worksheet_write_string(sheet, row, 2, units[r % 6], nullptr);
            worksheet_write_number(sheet, row, 3, quantity, nullptr);
            worksheet_write_number(sheet, row, 4, price, nullptr);
            worksheet_write_number(sheet, row, 5, quantity * price, nullptr);
            // Only every tenth row gets a remark, 2,000 in all; the other rows have no cell in the
            // last column.
            if (r % 10 == 0) {
                worksheet_write_string(sheet, row, 6, "à vérifier sur place", nullptr);
            }
        }
        // Closing is what writes the file and frees the workbook, so the path may be handed out
        // only after it succeeds.
        if (workbook_close(workbook) != LXW_NO_ERROR) {
            qFatal("cannot write the benchmark workbook");
        }
        return file;
    }();
    return path;
}

void BM_XlsxImport_20000Rows(benchmark::State& state) {
    // Reading the file stays outside the loop, so the timing covers parsing from memory and not
    // the disk.
    const QByteArray bytes = ImportFile::read(workbookPath());
    qsizetype rows = 0;
    for (auto _ : state) {
        const QList<ImportedRow> parsed = XlsxImportService::parseSheet(bytes, sheetName);
        rows = parsed.size();
        benchmark::DoNotOptimize(parsed.constData());
    }
    // The header must not be counted here: the parser is expected to return exactly the data rows.
    if (rows != rowCount) {
        state.SkipWithError("the reader did not give every row");
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_XlsxImport_20000Rows)->Unit(benchmark::kMillisecond);

// One Node process reads the file `reads` times; each of those reads is one iteration here.
void BM_SheetJS_20000Rows(benchmark::State& state) {
    // The iteration count is already known before the loop starts, so Node can be told how many
    // reads to make.
    const int reads = static_cast<int>(state.max_iterations);
    const QString benchDir = QStringLiteral(QB_BENCH_DIR);
    if (!QDir(benchDir).exists(QStringLiteral("node_modules/xlsx"))) {
        state.SkipWithError("SheetJS is not installed: run `npm ci` in bench/");
        // After SkipWithError the body does not run; the loop only lets the library start and
        // finish the run.
        for (auto _ : state) {
        }
        return;
    }
    QProcess node;
    // The script is named by a relative path, so Node has to start in the bench folder.
    node.setWorkingDirectory(benchDir);
    node.start(QStringLiteral("node"), {QStringLiteral("sheetjs_read.js"), workbookPath(),
                                        sheetName, QString::number(reads)});
    const bool finished = node.waitForFinished(600'000);
    const QJsonObject outcome = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    const QJsonArray seconds = outcome.value(QStringLiteral("seconds")).toArray();
    // There must be exactly one time per iteration, since the loop below indexes the array without
    // a check of its own.
    if (!finished || node.exitCode() != 0 || seconds.size() != reads) {
        state.SkipWithError(qPrintable(QStringLiteral("node failed: ") +
                                       QString::fromLocal8Bit(node.readAllStandardError())));
        for (auto _ : state) {
        }
        return;
    }
    qsizetype i = 0;
    // No reading happens here: iteration 0 takes seconds[0], iteration 1 takes seconds[1], and so
    // on.
    for (auto _ : state) {
        state.SetIterationTime(seconds.at(i++).toDouble());
    }
    // SheetJS also hands back the header row.
    state.counters["rows"] = outcome.value(QStringLiteral("rows")).toDouble() - 1;
}
// The fixed count of 20 becomes max_iterations, and so the number of reads. Without it the library
// would call the function again with growing counts, launching Node each time.
BENCHMARK(BM_SheetJS_20000Rows)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
