// The row store against bare SQLiteCpp doing the same work: reading a 10,000-row project and
// renumbering it. Each pair runs on the same file in the same run, so their ratio is the cost of
// the store's own layers (the checked record reader, the mapper, the row records, the sort, the
// thread hop).

#include "bench_main.h"
#include "data/database/column_map.h"
#include "data/database/database_helper.h"
#include "data/mappers/computation_row_mapper.h"
#include "data/repositories/computation_row_repository_impl.h"
#include "domain/usecases/computation/get_all_computation_rows.h"
#include "domain/usecases/computation/reorder_computation_rows.h"
#include "support/sync_await.h"
#include "support/test_folder.h"

#include <QCoreApplication>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// An even number on purpose of the reordering below: reversing 10,000 rows moves row 0 to 9,999
// and leaves none in place, whereas an odd count would leave the middle row its number.
constexpr int rowCount = 10000;
const QString projectId = QStringLiteral("bench-project");

// Builds the row from its index alone, so each run stores the same data. The remainders mix absent
// and present values: index 12 gives id row-000012, order number 13, the note "Variante" (12 % 4
// is 0), length 7.0 (2 + 12 % 7), height 2.7, price 30.5 and empty notes (12 % 5 is 2).
ComputationRow sampleRow(int i) {
    const auto category = static_cast<CategoryType>(i % 3);
    return ComputationRow{
        .id = QStringLiteral("row-%1").arg(i, 6, 10, QChar(u'0')),
        .projectId = projectId,
        .orderNumber = i + 1,
        .description =
            QStringLiteral("Muratura portante in blocchi di calcestruzzo, voce %1").arg(i),
        .category = category,
        .customNote =
            i % 4 == 0 ? std::optional<QString>(QStringLiteral("Variante")) : std::nullopt,
        .multiplier = 1.0 + i % 3,
        .length = 2.0 + i % 7,
        .width = 0.3,
        .height = i % 2 == 0 ? std::optional<double>(2.7) : std::nullopt,
        .unitPrice = 18.5 + i % 50,
        .sectionName = QStringLiteral("masonry"),
        .unitType = UnitType::m3,
        .zoneId = QStringLiteral("zone-1"),
        .zoneName = QStringLiteral("Piano terra"),
        .notes = i % 5 == 0 ? QStringLiteral("Verificare in cantiere") : QString(),
        .laborPercent = 35.0,
        .materialPercent = 45.0,
        .equipmentPercent = 10.0,
        .overheadPercent = 10.0,
        .priceListItemId = QStringLiteral("item-%1").arg(i % 40),
    };
}

// One file with the project's rows, shared by every benchmark of the run.
struct Fixture {
    // Declaration order matters: members are destroyed in reverse, so the repository goes before
    // the database it was built on, and the folder holding the file goes last.
    TestFolder folder;
    std::unique_ptr<DatabaseHelper> database;
    std::shared_ptr<ComputationRowRepositoryImpl> repository;
    // The rows as seeded, in order numbers 1 to rowCount. The benchmarks take copies or read them;
    // none changes this list.
    QList<ComputationRow> rows;

    // Seeds the file with a plain INSERT loop instead of the repository's own writing calls, and
    // returns only when the rows are committed.
    Fixture() {
        database = std::make_unique<DatabaseHelper>(folder.folders());
        repository = std::make_shared<ComputationRowRepositoryImpl>(*database);
        for (int i = 0; i < rowCount; ++i) {
            rows.append(sampleRow(i));
        }
        // The list is captured by value, so the work holds its own handle to the rows instead of
        // reaching through the fixture. QList shares its data, so no row is copied here.
        syncAwait(database->run([rows = rows](SQLite::Database& db) {
            // One placeholder for each column, so names and marks stay equal in number when the
            // model gains a column: columns a, b, c give "(a, b, c) VALUES (?, ?, ?)".
            const QStringList& columns = ComputationRowModel::columns();
            QStringList marks;
            marks.fill(QStringLiteral("?"), columns.size());
            // One transaction for all the inserts spares a commit for each row. If an insert
            // throws, the destructor rolls everything back and no half-filled project remains.
            SQLite::Transaction transaction(db);
            SQLite::Statement insert(db, QStringLiteral("INSERT INTO computation_rows (%1) "
                                                        "VALUES (%2)")
                                             .arg(columns.join(u", "), marks.join(u", "))
                                             .toStdString());
            for (const ComputationRow& row : rows) {
                SqlValues::bindAll(insert, ComputationRowMapper::toModel(row).toMap());
                insert.exec();
                // SQLite refuses new bindings on a statement that has been stepped until it is
                // reset.
                insert.reset();
            }
            transaction.commit();
        }));
    }

    // A connection of its own for the bare twins, opened in the store's mode (one thread, no
    // per-call locking).
    SQLite::Database bare() const {
        // Without the create flag, opening fails if the file is not there, so the fixture's
        // database must exist first. With no locking inside the connection, only one thread at a
        // time may use it.
        return SQLite::Database(database->databasePath().toStdString(),
                                SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
    }
};

// Built on the first call, which each benchmark makes before its timed loop, so the seeding is
// never part of a figure.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// What a hand-written reader keeps of a row: every column, in the engine's own types.
struct BareRow {
    // NULL has no form of its own here: SQLiteCpp reads it as an empty string, 0 or 0.0, so an
    // absent note and an empty one look the same.
    std::string rowId, projectId, description, category, customNote, sectionName, unitType, zoneId,
        zoneName, calcMode, notes, measurementDate, rentalType, priceListItemId, deletedAt;
    long long orderNumber, categoryLocked, isAccounting, salId, isExtra, isSafety, isDeleted;
    double multiplier, length, width, height, quantity, unitPrice, total, manualQuantity,
        laborPercent, materialPercent, equipmentPercent, overheadPercent;
};

// The use case is made once, outside the loop; an iteration covers the whole call, from the
// request to the finished list, and the release of that list.
void BM_GetAllComputationRows(benchmark::State& state) {
    Fixture& f = fixture();
    GetAllComputationRows getAll(f.repository);
    for (auto _ : state) {
        QList<ComputationRow> rows = syncAwait(getAll.call(projectId));
        benchmark::DoNotOptimize(rows);
        // A read that returned too few rows would look fast, so a wrong count marks the result as
        // an error.
        if (rows.size() != rowCount) {
            state.SkipWithError("wrong row count");
        }
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

// The connection is opened before the timing, but the statement is prepared anew in each
// iteration, so its compilation counts.
void BM_BareSelectOfTheSameRows(benchmark::State& state) {
    SQLite::Database db = fixture().bare();
    for (auto _ : state) {
        SQLite::Statement query(db, "SELECT * FROM computation_rows "
                                    "WHERE project_id = ? AND is_deleted = 0 "
                                    "ORDER BY order_number ASC");
        query.bind(1, projectId.toStdString());
        std::vector<BareRow> rows;
        // Room for all the rows at once, so the vector never moves its strings while growing.
        rows.reserve(rowCount);
        while (query.executeStep()) {
            // Columns by position, in table order.
            const auto text = [&query](int i) { return query.getColumn(i).getString(); };
            const auto real = [&query](int i) { return query.getColumn(i).getDouble(); };
            const auto integer = [&query](int i) { return query.getColumn(i).getInt64(); };
            // The 34 fields take positions 0 to 33, each once. A column added or moved in the
            // table shifts these numbers without a compile error. The initialisers must also keep
            // the order in which BareRow declares its fields.
            rows.push_back(BareRow{
                .rowId = text(0),
                .projectId = text(1),
                .description = text(3),
                .category = text(4),
                .customNote = text(5),
                .sectionName = text(14),
                .unitType = text(16),
                .zoneId = text(17),
                .zoneName = text(18),
                .calcMode = text(19),
                .notes = text(20),
                .measurementDate = text(22),
                .rentalType = text(29),
                .priceListItemId = text(31),
                .deletedAt = text(33),
                .orderNumber = integer(2),
                .categoryLocked = integer(13),
                .isAccounting = integer(21),
                .salId = integer(23),
                .isExtra = integer(24),
                .isSafety = integer(30),
                .isDeleted = integer(32),
                .multiplier = real(6),
                .length = real(7),
                .width = real(8),
                .height = real(9),
                .quantity = real(10),
                .unitPrice = real(11),
                .total = real(12),
                .manualQuantity = real(15),
                .laborPercent = real(25),
                .materialPercent = real(26),
                .equipmentPercent = real(27),
                .overheadPercent = real(28),
            });
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_ReorderComputationRows(benchmark::State& state) {
    Fixture& f = fixture();
    ReorderComputationRows reorder(f.repository);
    // A shared copy: the first reversal detaches it, so the fixture's own list keeps its order.
    QList<ComputationRow> rows = f.rows;
    for (auto _ : state) {
        // Reversed each time, so every UPDATE really changes the order number.
        std::reverse(rows.begin(), rows.end());
        // The returned list feeds the next round, so the reversals build on each other.
        rows = syncAwait(reorder.call(rows));
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

void BM_BareUpdateLoopInOneTransaction(benchmark::State& state) {
    Fixture& f = fixture();
    SQLite::Database db = f.bare();
    // The same statement as the store's: every column set, by row identifier.
    QStringList assignments;
    // The order of the columns carries meaning further down: position 0 must be the row
    // identifier, bound again in the WHERE clause, and position 2 the order number.
    for (const QString& column : ComputationRowModel::columns()) {
        assignments.append(column + QStringLiteral(" = ?"));
    }
    const std::string sql = QStringLiteral("UPDATE computation_rows SET %1 WHERE row_id = ?")
                                .arg(assignments.join(u", "))
                                .toStdString();
    // Values prepared once, outside the measured loop, as a bare loop would hold them.
    struct Values {
        // Three parallel lists with one entry per column in each, blanks included, so one index
        // serves all three: a real 0.3 is stored as text "", number 0.3, kind 1.
        std::vector<std::string> texts;
        std::vector<double> numbers;
        std::vector<int> kinds; // 0 text, 1 real, 2 integer, 3 null
    };
    std::vector<Values> prepared;
    for (const ComputationRow& row : f.rows) {
        Values values;
        const ColumnMap map = ComputationRowMapper::toModel(row).toMap();
        for (const QVariant& value : map.values()) {
            // Nulls are tested first: an empty variant is neither text nor double and would
            // otherwise end up as the integer 0.
            if (value.isNull()) {
                values.kinds.push_back(3);
                values.texts.emplace_back();
                values.numbers.push_back(0);
            } else if (value.metaType().id() == QMetaType::QString) {
                values.kinds.push_back(0);
                values.texts.push_back(value.toString().toStdString());
                values.numbers.push_back(0);
            } else if (value.metaType().id() == QMetaType::Double) {
                values.kinds.push_back(1);
                values.texts.emplace_back();
                values.numbers.push_back(value.toDouble());
            } else {
                // Whatever is left travels as a double, exact for whole numbers up to 2^53, and is
                // cast back when bound.
                values.kinds.push_back(2);
                values.texts.emplace_back();
                values.numbers.push_back(value.toDouble());
            }
        }
        prepared.push_back(std::move(values));
    }
    int round = 0;
    for (auto _ : state) {
        SQLite::Transaction transaction(db);
        SQLite::Statement update(db, sql);
        // Raised before use, so the first round is odd and counts down: row 0 gets 10,000 and row
        // 9,999 gets 1. The second round gives them 1 and 10,000 again.
        ++round;
        for (std::size_t r = 0; r < prepared.size(); ++r) {
            const Values& values = prepared[r];
            for (std::size_t c = 0; c < values.kinds.size(); ++c) {
                // SQLite numbers its parameters from 1.
                const int index = static_cast<int>(c + 1);
                switch (values.kinds[c]) {
                case 0:
                    update.bind(index, values.texts[c]);
                    break;
                case 1:
                    update.bind(index, values.numbers[c]);
                    break;
                case 2:
                    // The order number changes each round, like the store's renumbering.
                    update.bind(index, c == 2 ? static_cast<int64_t>(
                                                    round % 2 == 0 ? r + 1 : prepared.size() - r)
                                              : static_cast<int64_t>(values.numbers[c]));
                    break;
                default:
                    // Binds NULL explicitly: a reset keeps the old bindings, so without this a row
                    // with no note would take over the note of the row before it.
                    update.bind(index);
                    break;
                }
            }
            // The WHERE parameter comes after all the SET ones, hence the count of columns plus
            // one.
            update.bind(static_cast<int>(values.kinds.size() + 1), values.texts[0]);
            update.exec();
            update.reset();
        }
        // The commit belongs to the measured work; without it the destructor would roll the round
        // back.
        transaction.commit();
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}

} // namespace

// The machine is shared: the least time of the repetitions is the figure least disturbed by
// other work, so it is reported next to the median.
static double least(const std::vector<double>& times) {
    // Needs at least one time, since an empty list has no least element to read. Times of 5.1, 4.8
    // and 6.0 give 4.8.
    return *std::min_element(times.begin(), times.end());
}

// CPU time is taken for the whole process because the store works on another thread, which the
// benchmark thread's own clock would miss. Wall time decides how many iterations run.
BENCHMARK(BM_GetAllComputationRows)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", least);
BENCHMARK(BM_BareSelectOfTheSameRows)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", least);
BENCHMARK(BM_ReorderComputationRows)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", least);
BENCHMARK(BM_BareUpdateLoopInOneTransaction)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", least);

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
