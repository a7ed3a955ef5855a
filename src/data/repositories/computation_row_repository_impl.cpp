#include "data/repositories/computation_row_repository_impl.h"

#include "core/errors/app_exceptions.h"
#include "core/utils/iso_date_time.h"
#include "data/database/column_map.h"
#include "data/database/column_values.h"
#include "data/database/finite_value.h"
#include "data/database/run_or_raise.h"
#include "data/database/write_transaction.h"
#include "data/mappers/computation_row_mapper.h"
#include "domain/entities/row_order.h"

#include <SQLiteCpp/Statement.h>

using ColumnValues::utf8;

namespace {

// The statements are built from the model's own column list, never from input; every value is
// a bound parameter.
const std::string& plainInsertSql() {
    static const std::string sql =
        ColumnValues::insertSql("INSERT", "computation_rows", ComputationRowModel::columns());
    return sql;
}

const std::string& replacingInsertSql() {
    static const std::string sql = ColumnValues::insertSql("INSERT OR REPLACE", "computation_rows",
                                                           ComputationRowModel::columns());
    return sql;
}

const std::string& rowUpdateSql() {
    static const std::string sql =
        ColumnValues::updateSql("computation_rows", ComputationRowModel::columns(), "row_id");
    return sql;
}

constexpr const char* selectLiveSql = "SELECT * FROM computation_rows "
                                      "WHERE project_id = ? AND is_deleted = 0 "
                                      "ORDER BY order_number ASC";
constexpr const char* nextOrderSql = "SELECT MAX(order_number) as max_order FROM computation_rows "
                                     "WHERE project_id = ? AND is_deleted = 0";
constexpr const char* shiftOrderSql =
    "UPDATE computation_rows SET order_number = order_number + 1 "
    "WHERE project_id = ? AND is_deleted = 0 AND order_number >= ?";
constexpr const char* softDeleteLiveSql =
    "UPDATE computation_rows SET is_deleted = 1, deleted_at = ? "
    "WHERE project_id = ? AND is_deleted = 0";
constexpr const char* numberLiveSql =
    "UPDATE computation_rows SET order_number = ? WHERE row_id = ? AND is_deleted = 0";
constexpr const char* softDeleteSql =
    "UPDATE computation_rows SET is_deleted = 1, deleted_at = ? WHERE row_id = ?";

// The order store and the restore of earlier rows write back rows the store already held, so
// they are not checked.
void requireFiniteNumbers(const ComputationRow& row) {
    requireFinite(row.hasFiniteNumbers());
}

void writeRow(SQLite::Database& db, const std::string& sql, const ComputationRow& row) {
    ColumnValues::write(db, sql, ComputationRowMapper::toModel(row).toMap());
}

// Binds the row's columns and its identifier to the prepared UPDATE and runs it.
void runUpdate(SQLite::Statement& statement, const ComputationRow& row) {
    const ColumnMap map = ComputationRowMapper::toModel(row).toMap();
    SqlValues::bindAll(statement, map);
    statement.bind(static_cast<int>(map.size() + 1), utf8(row.id));
    statement.exec();
    statement.reset();
}

// Only a size hint: a sheet's list is reserved once instead of growing and copying its rows.
int liveRowCount(SQLite::Database& db, const QString& projectId) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM computation_rows "
                                "WHERE project_id = ? AND is_deleted = 0");
    count.bind(1, utf8(projectId));
    count.executeStep();
    return count.getColumn(0).getInt();
}

int nextOrderNumber(SQLite::Database& db, const QString& projectId) {
    SQLite::Statement query(db, nextOrderSql);
    query.bind(1, utf8(projectId));
    query.executeStep();
    const SQLite::Column max = query.getColumn("max_order");
    return max.isNull() ? 1 : max.getInt() + 1;
}

} // namespace

ComputationRowRepositoryImpl::ComputationRowRepositoryImpl(DatabaseHelper& db,
                                                           std::shared_ptr<const Clock> clock)
    : m_db(db)
    , m_clock(std::move(clock)) {}

QCoro::Task<QList<ComputationRow>>
ComputationRowRepositoryImpl::getAllByProject(QString projectId) {
    auto task = runOrRaise(
        m_db, QStringLiteral("Failed to load computation rows"), [projectId](SQLite::Database& db) {
            SQLite::Statement query(db, selectLiveSql);
            query.bind(1, utf8(projectId));
            QList<ComputationRow> rows;
            rows.reserve(liveRowCount(db, projectId));
            StatementRecord record(query);
            while (query.executeStep()) {
                rows.emplaceBack(
                    ComputationRowMapper::toEntity(ComputationRowModel::fromRecord(record)));
            }
            return rows;
        });
    co_return co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::insert(ComputationRow row) {
    requireFiniteNumbers(row);
    auto task = runOrRaise(m_db, QStringLiteral("Failed to insert computation row"),
                           [row](SQLite::Database& db) { writeRow(db, plainInsertSql(), row); });
    co_await task;
}

QCoro::Task<ComputationRow>
ComputationRowRepositoryImpl::insertAtNextOrderNumber(ComputationRow row) {
    requireFiniteNumbers(row);
    auto task = runOrRaise(m_db, QStringLiteral("Failed to insert computation row"),
                           [row](SQLite::Database& db) mutable {
                               WriteTransaction transaction(db);
                               row.orderNumber = nextOrderNumber(db, row.projectId);
                               writeRow(db, plainInsertSql(), row);
                               transaction.commit();
                               return row;
                           });
    co_return co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::insertAtOrderNumber(ComputationRow row) {
    requireFiniteNumbers(row);
    auto task = runOrRaise(m_db, QStringLiteral("Failed to insert computation row"),
                           [row](SQLite::Database& db) {
                               WriteTransaction transaction(db);
                               SQLite::Statement shift(db, shiftOrderSql);
                               shift.bind(1, utf8(row.projectId));
                               shift.bind(2, row.orderNumber);
                               shift.exec();
                               writeRow(db, plainInsertSql(), row);
                               transaction.commit();
                           });
    co_await task;
}

QCoro::Task<QList<ComputationRow>>
ComputationRowRepositoryImpl::insertAllAtNextOrderNumber(QList<ComputationRow> rows) {
    for (const ComputationRow& row : rows) {
        requireFiniteNumbers(row);
    }
    auto task = runOrRaise(m_db, QStringLiteral("Failed to insert computation row"),
                           [rows](SQLite::Database& db) mutable {
                               WriteTransaction transaction(db);
                               for (ComputationRow& row : rows) {
                                   row.orderNumber = nextOrderNumber(db, row.projectId);
                                   writeRow(db, plainInsertSql(), row);
                               }
                               transaction.commit();
                               return rows;
                           });
    co_return co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::insertOrReplace(ComputationRow row) {
    requireFiniteNumbers(row);
    auto task =
        runOrRaise(m_db, QStringLiteral("Failed to insert computation row"),
                   [row](SQLite::Database& db) { writeRow(db, replacingInsertSql(), row); });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::update(ComputationRow row) {
    requireFiniteNumbers(row);
    auto task = runOrRaise(m_db, QStringLiteral("Failed to update computation row"),
                           [row](SQLite::Database& db) {
                               SQLite::Statement statement(db, rowUpdateSql());
                               runUpdate(statement, row);
                           });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::deleteRow(QString rowId) {
    auto task = runOrRaise(m_db, QStringLiteral("Failed to delete computation row"),
                           [rowId, clock = m_clock](SQLite::Database& db) {
                               SQLite::Statement statement(db, softDeleteSql);
                               statement.bind(1, utf8(toIsoText(clock->now())));
                               statement.bind(2, utf8(rowId));
                               statement.exec();
                           });
    co_await task;
}

QCoro::Task<int> ComputationRowRepositoryImpl::getNextOrderNumber(QString projectId) {
    auto task =
        runOrRaise(m_db, QStringLiteral("Failed to get next order number"),
                   [projectId](SQLite::Database& db) { return nextOrderNumber(db, projectId); });
    co_return co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::updateAll(QList<ComputationRow> rows) {
    auto task = runOrRaise(m_db, QStringLiteral("Failed to batch-update computation rows"),
                           [rows](SQLite::Database& db) {
                               WriteTransaction transaction(db);
                               SQLite::Statement statement(db, rowUpdateSql());
                               for (const ComputationRow& row : rows) {
                                   runUpdate(statement, row);
                               }
                               transaction.commit();
                           });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::updateOrderNumbers(QStringList rowIds) {
    auto task = runOrRaise(m_db, QStringLiteral("Failed to batch-update computation rows"),
                           [rowIds](SQLite::Database& db) {
                               WriteTransaction transaction(db);
                               SQLite::Statement statement(db, numberLiveSql);
                               for (qsizetype i = 0; i < rowIds.size(); ++i) {
                                   statement.bind(1, RowOrder::numberAt(i));
                                   statement.bind(2, utf8(rowIds.at(i)));
                                   statement.exec();
                                   statement.reset();
                               }
                               transaction.commit();
                           });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::batchDeleteIds(QStringList rowIds) {
    if (rowIds.isEmpty()) {
        co_return;
    }
    auto task = runOrRaise(m_db, QStringLiteral("Failed to batch delete rows"),
                           [rowIds, clock = m_clock](SQLite::Database& db) {
                               WriteTransaction transaction(db);
                               SQLite::Statement statement(db, softDeleteSql);
                               for (const QString& rowId : rowIds) {
                                   statement.bind(1, utf8(toIsoText(clock->now())));
                                   statement.bind(2, utf8(rowId));
                                   statement.exec();
                                   statement.reset();
                               }
                               transaction.commit();
                           });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::replaceLiveRows(QString projectId,
                                                            QList<ComputationRow> rows) {
    auto task =
        runOrRaise(m_db, QStringLiteral("Failed to restore computation rows"),
                   [projectId, rows, clock = m_clock](SQLite::Database& db) {
                       WriteTransaction transaction(db);
                       SQLite::Statement retire(db, softDeleteLiveSql);
                       retire.bind(1, utf8(toIsoText(clock->now())));
                       retire.bind(2, utf8(projectId));
                       retire.exec();
                       // The replacing insert leaves is_deleted and deleted_at to their
                       // column defaults: a restored row is live again.
                       SQLite::Statement restore(db, replacingInsertSql());
                       for (const ComputationRow& row : rows) {
                           SqlValues::bindAll(restore, ComputationRowMapper::toModel(row).toMap());
                           restore.exec();
                           restore.reset();
                       }
                       transaction.commit();
                   });
    co_await task;
}
