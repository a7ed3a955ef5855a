// The workbook export of a takeoff sheet of 10,000 and 50,000 rows: ExcelExportService::build
// from the rows to the bytes of the .xlsx, and, side by side in the same run, SheetJS (npm
// "xlsx", bench/sheetjs_export.js under Node) writing the same cells from the same rows. Each
// benchmark reports the peak resident memory of its writer (this process's high-water mark
// reset before the run, Node's own for SheetJS) and the workbook's size.
#include "bench_main.h"
#include "domain/entities/sheet_sections.h"
#include "services/exports/document_conventions.h"
#include "services/exports/excel_export_service.h"
#include "services/exports/xlsx_quantity_formula.h"
#include "support/test_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// Builds one deterministic sheet and one project and hands them to two writers, one in this
// process and one in a Node child. BM_ExcelExport passes the rows straight to the export service.
// BM_SheetJsExport first has sheetJsInput() turn them into JSON on disk, then runs the script once
// per iteration and takes its time, memory and size from the report it prints. Both publish the
// same counter names, so their results can be read side by side. The date is fixed so that both
// workbooks carry the same one on every run.
const QDate kDay(2025, 3, 5);

// A company client in CFA francs: amounts without decimals.
ProjectConfig project() {
    // companyName and rccmClient have to stay set: sheetJsInput() dereferences both without
    // checking them.
    ProjectConfig config;
    config.country = QStringLiteral("Sénégal");
    config.city = QStringLiteral("Dakar");
    config.clientType = ClientType::legal;
    config.companyName = QStringLiteral("Bâtiments de l'Ouest SARL");
    config.rccmClient = QStringLiteral("SN-DKR-2019-B-1234");
    config.technicianName = QStringLiteral("Moussa Diop");
    config.technicianTitle = QStringLiteral("Métreur");
    config.currency = CurrencyType::fcfa;
    return config;
}

// A sheet as surveyors build it: sections of 25 rows, every calculation mode, some
// multipliers, manual quantities, cost shares and notes.
QList<ComputationRow> sheetRows(int count) {
    static const QStringList sections{"masonry", "plumbing",  "electrical",
                                      "roofing", "finishing", "Wing A"};
    QList<ComputationRow> rows;
    rows.reserve(count);
    // Each field depends on i alone, so two calls with the same count give the same rows and both
    // benchmarks work on equal data. The differing moduli mix the cases: row 0 has multiplier 2,
    // length 1.0, no width and height 2.8, while row 1 has multiplier 1, length 1.25, width 0.3
    // and no height.
    for (int i = 0; i < count; ++i) {
        ComputationRow r;
        r.id = QString::number(i);
        r.projectId = QStringLiteral("p");
        r.orderNumber = i + 1;
        r.description =
            QStringLiteral("Maçonnerie en agglos de 15, hourdés au mortier, ligne %1").arg(i + 1);
        // The cast relies on CategoryType having the values 0, 1 and 2.
        r.category = static_cast<CategoryType>(i % 3);
        r.calcMode = allCalcModeValues[i % allCalcModeValues.size()];
        r.multiplier = i % 4 == 0 ? 2.0 : 1.0;
        r.length = 1.0 + (i % 17) * 0.25;
        r.width = i % 3 == 0 ? std::nullopt : std::optional<double>(0.2 + (i % 5) * 0.1);
        r.height = i % 2 == 0 ? std::optional<double>(2.8) : std::nullopt;
        // Rows 0, 11, 22 and so on carry a manual quantity on top of their dimensions, not instead
        // of them.
        if (i % 11 == 0) {
            r.manualQuantity = 12.5;
        }
        r.unitPrice = 1500.0 + (i % 97) * 3.75;
        r.unitType = allUnitTypeValues[i % allUnitTypeValues.size()];
        // Rows 0 to 24 are masonry and 25 to 49 plumbing; after six sections, at row 150, masonry
        // comes round again.
        r.sectionName = sections[(i / 25) % sections.size()];
        // The four shares add up to 100; odd rows keep the defaults of ComputationRow.
        if (i % 2 == 0) {
            r.laborPercent = 35;
            r.materialPercent = 50;
            r.equipmentPercent = 10;
            r.overheadPercent = 5;
        }
        if (i % 7 == 0) {
            r.notes = QStringLiteral("Voir plan A-%1").arg(i);
        }
        rows << r;
    }
    return rows;
}

// The high-water mark of resident memory, reset so that each run reports its own peak.
void resetPeakMemory() {
    // On Linux, writing 5 here sets VmHWM back to the memory resident now, not to zero. The
    // temporary stream closes at the end of the statement, so the reset has happened before the
    // caller goes on. Where the file does not exist, the write does nothing.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Gives 0 when the status file cannot be opened or has no VmHWM line, so a zero counter means "not
// measured".
double peakMemoryMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // The kernel gives the figure in kB after the label: "VmHWM:  204800 kB" loses its
            // six-character label, is trimmed and split at the space, and 204800 / 1024 gives 200.
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

void BM_ExcelExport(benchmark::State& state) {
    const QList<ComputationRow> rows = sheetRows(int(state.range(0)));
    const ProjectConfig config = project();
    const AppLocalizations translations = AppLocalizations::of(QStringLiteral("fr"));
    // The reset comes after the rows are built, so building them cannot set the peak, but the rows
    // themselves are still resident and count towards it.
    resetPeakMemory();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray workbook = ExcelExportService::build(config, rows, translations, kDay);
        bytes = workbook.size();
        benchmark::DoNotOptimize(workbook.constData());
    }
    state.counters["peak_MB"] = peakMemoryMB();
    state.counters["xlsx_KB"] = double(bytes) / 1024.0;
    // The rate is multiplied by the iterations and divided by the time: 10,000 rows at half a
    // second per iteration give 20,000 rows per second.
    state.counters["rows_per_s"] =
        benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The same rows as the cells SheetJS is asked to write (texts and figures as the export
// computes them, so both writers spend their time on writing only).
QByteArray sheetJsInput(const QList<ComputationRow>& rows, const ProjectConfig& config,
                        const AppLocalizations& tr) {
    const QString date = DocumentConventions::documentDate(kDay);
    QJsonArray lines;
    const SheetSections sections = SheetSections::of(rows);
    // n is the sheet row that the quantity formula refers to, and it must follow the layout being
    // written. Counting starts at 2, and a section band takes a row of its own: with a band before
    // the first line, the band is row 2, the line's formula uses 3 and the next line without a
    // band uses 4. The band's step must therefore come before the formula is made.
    int n = 2;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ComputationRow& r = rows[i];
        QJsonValue band = QJsonValue::Null;
        if (sections.sectionBandBefore(i)) {
            band = SheetSections::label(r.sectionName);
            ++n;
        }
        const QString formula = xlsxQuantityFormula(r.calcMode, r.multiplier, r.manualQuantity, n);
        // An absent dimension is sent as 0, so "dims" holds three numbers for every row.
        const auto dim = [](std::optional<double> d) { return d.value_or(0.0); };
        lines.append(QJsonObject{
            {"band", band},
            {"order", r.orderNumber},
            {"description", r.fullDescription()},
            {"category", tr.lookup(DocumentConventions::categoryLabelKey(r.category))},
            {"dims", QJsonArray{dim(r.length), dim(r.width), dim(r.height)}},
            {"formula", formula.isEmpty() ? QJsonValue::Null : QJsonValue(formula)},
            {"quantity", r.quantity()},
            {"unit", label(r.unitType)},
            {"price", r.unitPrice},
            {"total", r.total()},
            {"shares",
             QJsonArray{r.laborPercent, r.materialPercent, r.equipmentPercent, r.overheadPercent}},
            {"notes", r.notes},
        });
        ++n;
    }
    const auto line = [&](const char* key, const QString& value) {
        return QJsonArray{tr.lookup(QString::fromLatin1(key)), value};
    };
    const QJsonArray cover{
        QJsonObject{{"title", tr.lookup(u"exportProject")},
                    {"lines", QJsonArray{line("country", config.country), line("city", config.city),
                                         line("currency", toString(config.currency))}}},
        QJsonObject{{"title", tr.lookup(u"exportClient")},
                    {"lines", QJsonArray{line("exportCompany", *config.companyName),
                                         line("rccm", *config.rccmClient)}}},
        QJsonObject{{"title", tr.lookup(u"exportTechnician")},
                    {"lines", QJsonArray{line("exportName", config.technicianFullName()),
                                         line("exportTitle", config.technicianTitle),
                                         line("exportRegistration", config.technicianRccm)}}},
    };
    QJsonArray headers;
    // The order must match the fields of a row: number, description, category, three dimensions,
    // quantity, unit, price, total, four shares and notes, fifteen columns in all. The formula has
    // no heading because it belongs to the quantity.
    for (const char* key :
         {"#", "description", "catCustomNote", "exportLength", "exportWidth", "exportHeight",
          "exportQuantity", "Unit", "unitPrice", "total", "laborShort", "materialShort",
          "equipmentShort", "overheadShort", "rowNotes"}) {
        headers.append(tr.lookup(QString::fromLatin1(key)));
    }
    // The money format comes from the export service itself, so the script is given the same
    // format string for this currency.
    const QJsonObject input{
        {"title", tr.lookup(u"exportDocTitle")},
        {"appName", tr.lookup(u"exportAppName")},
        {"coverName", tr.lookup(u"exportCoverSheet")},
        {"computationName", tr.lookup(u"exportComputationSheet")},
        {"cover", cover},
        {"generated", tr.lookup(u"exportGenerated") + QStringLiteral(": ") + date},
        {"headers", headers},
        {"money", ExcelExportService::moneyFormat(config.currency)},
        {"rows", lines},
        {"grandTotal", tr.lookup(u"grandTotal")},
        {"footer",
         QJsonArray{tr.lookup(u"currency") + QStringLiteral(": FCFA | 1 EUR = 655.957 FCFA | ") +
                        tr.lookup(u"exportGenerated") + QStringLiteral(": ") + date,
                    config.city + QStringLiteral(", ") + date,
                    config.technicianTitle + QStringLiteral(": ") + config.technicianFullName()}},
    };
    return QJsonDocument(input).toJson(QJsonDocument::Compact);
}

void BM_SheetJsExport(benchmark::State& state) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString script = QStringLiteral(QB_BENCH_DIR "/sheetjs_export.js");
    // Both checks come before any input is prepared, so a machine without Node or the package
    // reports a skipped benchmark instead of a failed process.
    if (node.isEmpty() || !QDir(QStringLiteral(QB_BENCH_DIR "/node_modules/xlsx")).exists()) {
        state.SkipWithError("SheetJS missing: install Node and run `npm ci` in bench/");
        return;
    }
    TestFolder folder;
    const QString input = folder.filePath(QStringLiteral("rows.json"));
    const QString output = folder.filePath(QStringLiteral("sheetjs.xlsx"));
    {
        // The inner scope closes the file, and so flushes it, before the first Node process opens
        // it. Making the input stays outside the measured loop.
        QFile file(input);
        file.open(QIODevice::WriteOnly);
        file.write(sheetJsInput(sheetRows(int(state.range(0))), project(),
                                AppLocalizations::of(QStringLiteral("fr"))));
    }
    double peak = 0;
    double bytes = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(node, {script, input, output});
        // The limit is ten minutes per process. A Node that does not start, runs past it or exits
        // with an error ends the benchmark with whatever it wrote to standard error.
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().constData());
            return;
        }
        // The script's whole standard output has to be one JSON object; with other text around it
        // the parse fails and the figures below read as 0.
        const QJsonObject report =
            QJsonDocument::fromJson(process.readAllStandardOutput().trimmed()).object();
        // The time is the script's own figure, not the life of the process, and is converted
        // because the library expects seconds: 1500 ms becomes 1.5.
        state.SetIterationTime(report.value("ms").toDouble() / 1000.0);
        // Each iteration is a new process with its own peak, so the largest is kept; the size is
        // simply that of the last workbook.
        peak = std::max(peak, report.value("maxRssMB").toDouble());
        bytes = report.value("bytes").toDouble();
    }
    state.counters["peak_MB"] = peak;
    state.counters["xlsx_KB"] = bytes / 1024.0;
    state.counters["rows_per_s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_ExcelExport)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
// UseManualTime makes the times given to SetIterationTime count; without it the wall or CPU time
// of this process would be reported, with Node's launch in it.
BENCHMARK(BM_SheetJsExport)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
