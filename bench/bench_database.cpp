// Opening the store: a new file (schema and seed) and a version-1 file of 10,000 rows brought to
// the current schema, each through DatabaseHelper and as a bare SQLiteCpp run of the very
// statements the helper executed, so the difference is the helper's own cost (worker thread,
// column checks, statement preparation).
#include "bench_main.h"
#include "data/database/database_helper.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

// Builds its inputs once, then times four ways of opening a store. A recording pass opens the
// helper's database with a trace hooked into SQLite and keeps the text of each statement it runs;
// the bare benchmarks replay those texts in the same order on a plain connection. Both kinds of
// run start each iteration from a fresh folder, made and removed while the clock is paused. The
// recording must be over before timing starts, because the hook applies to the whole process.
constexpr int projects = 100;
constexpr int items = 900;
constexpr int rows = 9000; // 10,000 rows in all

using Statements = std::vector<std::string>;

// The shape of a file written by the first version of the application.
void writeVersion1File(const QString& path) {
    // SQLite creates a missing file but not a missing directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(R"(CREATE TABLE project_config (project_id TEXT PRIMARY KEY,
        country TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT '',
        municipality TEXT NOT NULL DEFAULT '', client_type TEXT NOT NULL DEFAULT 'physical',
        client_name TEXT NOT NULL DEFAULT '', client_surname TEXT, company_name TEXT,
        rccm_client TEXT, technician_name TEXT NOT NULL DEFAULT '',
        technician_title TEXT NOT NULL DEFAULT '', technician_rccm TEXT NOT NULL DEFAULT '',
        currency TEXT NOT NULL DEFAULT 'EUR', language TEXT NOT NULL DEFAULT 'fr',
        created_at TEXT NOT NULL, updated_at TEXT NOT NULL))");
    db.exec(R"(CREATE TABLE price_list_items (item_id TEXT PRIMARY KEY,
        description TEXT NOT NULL DEFAULT '', unit_price REAL NOT NULL DEFAULT 0.0))");
    db.exec(R"(CREATE TABLE computation_rows (row_id TEXT PRIMARY KEY, project_id TEXT NOT NULL,
        order_number INTEGER NOT NULL DEFAULT 0, description TEXT NOT NULL DEFAULT '',
        category TEXT NOT NULL DEFAULT 'custom_note', custom_note TEXT, length REAL, width REAL,
        height REAL, quantity REAL NOT NULL DEFAULT 0.0, unit_price REAL NOT NULL DEFAULT 0.0,
        total REAL NOT NULL DEFAULT 0.0,
        FOREIGN KEY (project_id) REFERENCES project_config(project_id) ON DELETE CASCADE))");
    db.exec("CREATE INDEX idx_computation_project ON computation_rows(project_id)");

    // One transaction for the 10,000 inserts; without it each insert would commit, and wait for
    // the disk, on its own.
    SQLite::Transaction transaction(db);
    SQLite::Statement project(db, "INSERT INTO project_config (project_id, city, client_name, "
                                  "created_at, updated_at) VALUES (?, 'Lyon', ?, ?, ?)");
    for (int p = 0; p < projects; ++p) {
        project.bind(1, "project-" + std::to_string(p));
        project.bind(2, "Client n°" + std::to_string(p));
        project.bind(3, "2019-05-01T10:00:00.000");
        project.bind(4, "2019-05-02T10:00:00.000");
        project.exec();
        // A stepped statement must be reset before it can be bound and run again. The reset keeps
        // the old bindings, which the next turn overwrites.
        project.reset();
    }
    SQLite::Statement item(db, "INSERT INTO price_list_items VALUES (?, ?, ?)");
    for (int i = 0; i < items; ++i) {
        item.bind(1, "item-" + std::to_string(i));
        item.bind(2, "Enduit de façade, passe n°" + std::to_string(i));
        item.bind(3, 10.0 + i * 0.5);
        item.exec();
        item.reset();
    }
    // The fixed figures agree with each other: 4.2 × 3.1 × 2.5 = 32.55, and 32.55 × 18.0 = 585.9.
    SQLite::Statement row(db, "INSERT INTO computation_rows (row_id, project_id, order_number, "
                              "description, length, width, height, quantity, unit_price, total) "
                              "VALUES (?, ?, ?, ?, 4.2, 3.1, 2.5, 32.55, 18.0, 585.9)");
    for (int r = 0; r < rows; ++r) {
        row.bind(1, "row-" + std::to_string(r));
        // Deals the rows out in turn: rows 0, 100 and 200 go to project-0, so each project ends
        // with 90 rows and no row names a missing project.
        row.bind(2, "project-" + std::to_string(r % projects));
        row.bind(3, r);
        row.bind(4, "Maçonnerie en parpaings, mur n°" + std::to_string(r));
        row.exec();
        row.reset();
    }
    transaction.commit();
    // A new SQLite file has user_version 0; this number is what marks the file as an old one to
    // upgrade.
    db.exec("PRAGMA user_version = 1");
}

// Every statement the helper runs while opening, with its bound values written in. SQLite
// hands each new connection to the extension entry point, which is where the trace goes on.
Statements* recording = nullptr;

// Trace callback: for SQLITE_TRACE_STMT, SQLite passes the prepared statement as the third
// argument and its unexpanded SQL as the fourth. The text is used only to spot trigger comments;
// the recorded SQL comes from the statement, so that bound values are in it and it can be replayed
// without binding.
int recordStatement(unsigned, void*, void* statement, void* text) {
    // Statements run by triggers come as "--" comments; there are none here, but skip them.
    if (std::string_view(static_cast<const char*>(text)).starts_with("--")) {
        return 0;
    }
    // The expanded text is null when SQLite runs out of memory or the result passes its length
    // limit. Otherwise it belongs to the caller, so it is copied into the list and then released
    // with sqlite3_free.
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement))) {
        recording->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// Runs for each connection opened while it is registered, which lets the trace reach a connection
// the helper opens for itself. Any result other than SQLITE_OK would make that open fail.
int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, recordStatement, nullptr);
    return SQLITE_OK;
}

// The job does nothing, but it needs an open database, so waiting for it means waiting for the
// opening to finish. The helper is destroyed on return, before the caller removes the folder.
void openThroughHelper(const TestFolder& folder) {
    DatabaseHelper helper(folder.folders());
    syncAwait(helper.run([](SQLite::Database&) {}));
}

// Opens a store once, untimed, and returns the statements that took. An empty path records the
// creation of a new file; otherwise a copy of the given file is opened, which leaves the original
// at its old version for later runs.
Statements recordOpening(const QString& startingFile) {
    TestFolder folder;
    if (!startingFile.isEmpty()) {
        QDir().mkpath(folder.folders()->documentsPath());
        QFile::copy(startingFile, folder.filePath("docs/quillbrook.db"));
    }
    Statements statements;
    // Must be set before the hook is registered, since the callback writes through this pointer
    // without checking it.
    recording = &statements;
    auto entry = reinterpret_cast<void (*)()>(traceConnection);
    sqlite3_auto_extension(entry);
    openThroughHelper(folder);
    // Unregistered before the pointer is cleared, so that later connections, the timed ones among
    // them, are not traced.
    sqlite3_cancel_auto_extension(entry);
    recording = nullptr;
    return statements;
}

// The order matters twice: the folder is declared before the path that is built from it, and the
// version-1 file is written before the upgrade is recorded from a copy of it.
struct Inputs {
    TestFolder folder;
    QString version1File = folder.filePath("version1.db");
    Statements create;
    Statements upgrade;

    Inputs() {
        writeVersion1File(version1File);
        create = recordOpening(QString());
        upgrade = recordOpening(version1File);
    }
};

// Built on the first call and kept until the process ends, so the version-1 file outlives every
// iteration that copies it.
const Inputs& inputs() {
    static const Inputs instance;
    return instance;
}

// A fresh folder for one iteration, with the starting file in place when there is one.
std::unique_ptr<TestFolder> freshFolder(const QString& startingFile) {
    auto folder = std::make_unique<TestFolder>();
    QDir().mkpath(folder->folders()->documentsPath());
    if (!startingFile.isEmpty() &&
        !QFile::copy(startingFile, folder->filePath("docs/quillbrook.db"))) {
        throw std::runtime_error("cannot copy the starting file");
    }
    return folder;
}

// Only the opening and the helper's destruction are timed. The folder is reset by hand because
// leaving it to the end of the scope would put its deletion on the clock.
void throughHelper(benchmark::State& state, const QString& startingFile) {
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = freshFolder(startingFile);
        state.ResumeTiming();
        openThroughHelper(*folder);
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}

void bare(benchmark::State& state, const QString& startingFile, const Statements& statements) {
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = freshFolder(startingFile);
        const std::string path = folder->filePath("docs/quillbrook.db").toStdString();
        state.ResumeTiming();
        {
            // The inner scope closes the connection while the clock still runs, as the helper's
            // run does, and before the folder is removed.
            SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            for (const std::string& sql : statements) {
                // The order is the recorded one, since later statements may depend on tables or
                // transactions from earlier ones. A statement that fails throws.
                db.exec(sql);
            }
        }
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    // Shows how many statements each iteration replayed, to set beside the time.
    state.counters["statements"] = double(statements.size());
}

void BM_CreateThroughHelper(benchmark::State& state) {
    throughHelper(state, QString());
}

void BM_CreateBare(benchmark::State& state) {
    bare(state, QString(), inputs().create);
}

void BM_UpgradeVersion1ThroughHelper(benchmark::State& state) {
    throughHelper(state, inputs().version1File);
}

void BM_UpgradeVersion1Bare(benchmark::State& state) {
    bare(state, inputs().version1File, inputs().upgrade);
}

// The helper's work runs on its own thread, so only wall time means anything.
BENCHMARK(BM_CreateThroughHelper)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreateBare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UpgradeVersion1ThroughHelper)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UpgradeVersion1Bare)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Builds the inputs before the first benchmark, so neither the 10,000 inserts nor the
    // recording falls inside a measurement.
    return runBenchmarks(argc, argv, [] { inputs(); });
}
