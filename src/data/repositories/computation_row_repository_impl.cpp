/*
 * Stores the rows of a project's sheet in SQLite and keeps certified rows, those with a sal_id,
 * from being deleted or given other figures by an update, a deletion or a restore. Each public
 * method hands its work to runOrRaise, or to runGuarded where a certified row may refuse it, and
 * awaits the outcome. Work that needs several writes to succeed together runs in a
 * WriteTransaction committed as its last step, so an exception on the way leaves nothing half
 * done. Deleting only marks a row, and loading, numbering and shifting look at live rows alone.
 */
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

#include <QHash>
#include <QSet>

#include <SQLiteCpp/Statement.h>
#include <optional>

using ColumnValues::utf8;

namespace {

// The statements are built from the model's own column list, never from input; every value is
// a bound parameter.
const std::string& plainInsertSql() {
    // Built on first use and then shared. A row whose key is already taken makes this insert fail,
    // while the replacing one below overwrites the stored row.
    static const std::string sql =
        ColumnValues::insertSql("INSERT", "computation_rows", ComputationRowModel::columns());
    return sql;
}

const std::string& replacingInsertSql() {
    static const std::string sql = ColumnValues::insertSql("INSERT OR REPLACE", "computation_rows",
                                                           ComputationRowModel::columns());
    return sql;
}

// The sheet's update of a row. It writes every column but the row's booking and certificate,
// which only a booking and a closing write, and it changes a certified row only while its
// figures stay those stored: a row certified by another program meanwhile keeps them.
struct RowUpdate {
    // The placeholders come in three groups: the values set, the row identifier, then the figures
    // compared. runUpdate must bind in the same order.
    std::string sql;
    // Positions in the model's column map of the values set, then of the figures compared.
    QList<qsizetype> written;
    QList<qsizetype> figures;
};

const RowUpdate& rowUpdate() {
    static const RowUpdate update = [] {
        // Columns left out of the update. A column added to the model is written by every update
        // unless it is named here.
        static const QStringList contract{QStringLiteral("is_accounting"),
                                          QStringLiteral("measurement_date"),
                                          QStringLiteral("sal_id")};
        // What a certificate freezes. Columns outside this list, such as order_number, can still
        // change on a certified row. Each name must also be in the model's column list, since its
        // position there is looked up below.
        static const QStringList figures{
            QStringLiteral("description"),     QStringLiteral("category"),
            QStringLiteral("multiplier"),      QStringLiteral("length"),
            QStringLiteral("width"),           QStringLiteral("height"),
            QStringLiteral("manual_quantity"), QStringLiteral("row_unit_type"),
            QStringLiteral("calc_mode"),       QStringLiteral("unit_price")};
        const QStringList& columns = ComputationRowModel::columns();
        RowUpdate built;
        QStringList assignments;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (!contract.contains(columns[i])) {
                assignments.append(columns[i] + QStringLiteral(" = ?"));
                built.written.append(i);
            }
        }
        QStringList unchanged;
        for (const QString& figure : figures) {
            // IS rather than = because the comparison with NULL has to succeed when both sides are
            // NULL. With = a certified row with an empty figure could not be updated even when
            // nothing in it changed.
            unchanged.append(figure + QStringLiteral(" IS ?"));
            built.figures.append(columns.indexOf(figure));
        }
        // An uncertified row passes on its NULL sal_id alone. A certified one passes only if all
        // ten figures match, and otherwise the statement changes no record.
        built.sql = QStringLiteral("UPDATE computation_rows SET %1 WHERE row_id = ? "
                                   "AND (sal_id IS NULL OR (%2))")
                        .arg(assignments.join(u", "), unchanged.join(u" AND "))
                        .toStdString();
        return built;
    }();
    return update;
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
    "WHERE project_id = ? AND is_deleted = 0 AND sal_id IS NULL";
constexpr const char* certifiedRowsSql = "SELECT row_id, sal_id, is_deleted FROM computation_rows "
                                         "WHERE project_id = ? AND sal_id IS NOT NULL";
constexpr const char* numberLiveSql =
    "UPDATE computation_rows SET order_number = ? WHERE row_id = ? AND is_deleted = 0";
// A certified row is never deleted, whoever took it for uncovered.
constexpr const char* softDeleteSql = "UPDATE computation_rows SET is_deleted = 1, deleted_at = ? "
                                      "WHERE row_id = ? AND sal_id IS NULL";
constexpr const char* certificateOfSql =
    "SELECT sal_id FROM computation_rows WHERE row_id = ? AND sal_id IS NOT NULL";

// The order store and the restore of earlier rows write back rows the store already held, so
// they are not checked.
void requireFiniteNumbers(const ComputationRow& row) {
    requireFinite(row.hasFiniteNumbers());
}

void writeRow(SQLite::Database& db, const std::string& sql, const ComputationRow& row) {
    // The values are bound in the order of the model's map, which has to be the order of the
    // column list the statement was built from.
    ColumnValues::write(db, sql, ComputationRowMapper::toModel(row).toMap());
}

// The certificate key of the row when the store holds it as certified.
std::optional<qint64> certificateOf(SQLite::Database& db, const QString& rowId) {
    SQLite::Statement query(db, certificateOfSql);
    query.bind(1, utf8(rowId));
    // No record here means either an uncertified row or an unknown identifier; both give none.
    if (!query.executeStep()) {
        return std::nullopt;
    }
    return query.getColumn(0).getInt64();
}

// A statement that changed no record refused a certified row, or found none to change.
void refuseWhenCertified(SQLite::Database& db, int changed, const QString& rowId) {
    if (changed > 0) {
        return;
    }
    // Only a certified row raises an exception. An identifier the store does not hold passes
    // silently, so updating or deleting an unknown row is not an error.
    if (const std::optional<qint64> salId = certificateOf(db, rowId)) {
        throw CertifiedRowException(rowId, *salId);
    }
}

// Binds the row's values to the prepared update (rowUpdate) and runs it.
void runUpdate(SQLite::Database& db, SQLite::Statement& statement, const ComputationRow& row) {
    const ColumnMap map = ComputationRowMapper::toModel(row).toMap();
    const RowUpdate& update = rowUpdate();
    // SQLite numbers its parameters from 1. With n written columns the row identifier lands on n +
    // 1 and the ten figures on n + 2 to n + 11.
    int index = 1;
    for (const qsizetype column : update.written) {
        SqlValues::bind(statement, index++, map.values().at(column));
    }
    statement.bind(index++, utf8(row.id));
    for (const qsizetype column : update.figures) {
        SqlValues::bind(statement, index++, map.values().at(column));
    }
    const int changed = statement.exec();
    // A statement that has run must be reset before it can take new values, and callers reuse this
    // one for a whole list of rows. The change count is taken first and judged afterwards.
    statement.reset();
    refuseWhenCertified(db, changed, row.id);
}

void runSoftDelete(SQLite::Database& db, SQLite::Statement& statement, const Clock& clock,
                   const QString& rowId) {
    // The time is read for each row, so the rows of one batch may carry slightly different
    // deletion times.
    statement.bind(1, utf8(toIsoText(clock.now())));
    statement.bind(2, utf8(rowId));
    const int changed = statement.exec();
    statement.reset();
    refuseWhenCertified(db, changed, rowId);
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
    // MAX without a GROUP BY gives one record even when no row matches, so the step needs no
    // check; the value is then NULL.
    query.executeStep();
    const SQLite::Column max = query.getColumn("max_order");
    // An empty sheet starts at 1, and one whose highest live number is 7 gives 8. Deleted rows do
    // not count, so a number freed at the end is given out again.
    return max.isNull() ? 1 : max.getInt() + 1;
}

// runOrRaise for a write that may be refused for a certified row: the refusal reaches the
// caller as it is, after the work's transaction was rolled back; any other failure is wrapped.
template <typename Work> QCoro::Task<> runGuarded(DatabaseHelper& db, QString message, Work work) {
    // Shared between the work and this coroutine, so that a refusal noted inside the work can
    // still be read after the await.
    auto refusal = std::make_shared<std::optional<CertifiedRowException>>();
    auto guarded = [work = std::move(work), refusal](SQLite::Database& connection) mutable {
        // A transaction opened by the work is destroyed while the exception leaves it, before this
        // handler runs. Since the refusal stops here, runOrRaise sees a normal end and does not
        // wrap it in the general message.
        try {
            work(connection);
        } catch (const CertifiedRowException& refused) {
            refusal->emplace(refused);
        }
    };
    auto task = runOrRaise(db, std::move(message), std::move(guarded));
    co_await task;
    if (*refusal) {
        throw **refusal;
    }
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
            // The record reads from the statement itself, so it is created once and shows
            // whichever row the loop has stepped to.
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
    // Checked before any database work, so a row that is refused here leaves the store untouched.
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
                               // Finding the number and using it belong to one transaction, so
                               // that the two act as a unit. The caller gets the row back with the
                               // number it received.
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
                               // Shifting comes before the insert, or the new row would be moved
                               // as well. Inserting at 3 among live rows 1, 2, 3 and 4 first turns
                               // 3 and 4 into 4 and 5, then fills the gap.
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
    // All rows are checked before the first is written, so one bad number refuses the whole list.
    for (const ComputationRow& row : rows) {
        requireFiniteNumbers(row);
    }
    auto task = runOrRaise(m_db, QStringLiteral("Failed to insert computation row"),
                           [rows](SQLite::Database& db) mutable {
                               WriteTransaction transaction(db);
                               for (ComputationRow& row : rows) {
                                   // The highest number is read again for each row and already
                                   // includes those just inserted: three rows after a highest
                                   // number of 4 get 5, 6 and 7. It also lets a list hold rows of
                                   // several projects, each counted on its own.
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
    auto task = runGuarded(m_db, QStringLiteral("Failed to update computation row"),
                           [row](SQLite::Database& db) {
                               // A single statement needs no transaction of its own: when a
                               // certified row refuses the update, nothing was changed.
                               SQLite::Statement statement(db, rowUpdate().sql);
                               runUpdate(db, statement, row);
                           });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::deleteRow(QString rowId) {
    // The work takes its own share of the clock instead of reaching back to this object.
    auto task = runGuarded(m_db, QStringLiteral("Failed to delete computation row"),
                           [rowId, clock = m_clock](SQLite::Database& db) {
                               SQLite::Statement statement(db, softDeleteSql);
                               runSoftDelete(db, statement, *clock, rowId);
                           });
    co_await task;
}

QCoro::Task<int> ComputationRowRepositoryImpl::getNextOrderNumber(QString projectId) {
    auto task =
        runOrRaise(m_db, QStringLiteral("Failed to get next order number"),
                   [projectId](SQLite::Database& db) { return nextOrderNumber(db, projectId); });
    // The number is not reserved: another insert may take it before the caller uses it.
    // insertAtNextOrderNumber finds and uses it in one transaction.
    co_return co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::updateAll(QList<ComputationRow> rows) {
    auto task = runGuarded(m_db, QStringLiteral("Failed to batch-update computation rows"),
                           [rows](SQLite::Database& db) {
                               WriteTransaction transaction(db);
                               SQLite::Statement statement(db, rowUpdate().sql);
                               for (const ComputationRow& row : rows) {
                                   // The first certified row with changed figures throws, which
                                   // skips the commit and undoes the updates before it.
                                   runUpdate(db, statement, row);
                               }
                               transaction.commit();
                           });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::updateOrderNumbers(QStringList rowIds) {
    // Certified rows take part in renumbering, as a position is not one of their figures; this is
    // why no refusal has to be expected here.
    auto task = runOrRaise(m_db, QStringLiteral("Failed to batch-update computation rows"),
                           [rowIds](SQLite::Database& db) {
                               WriteTransaction transaction(db);
                               SQLite::Statement statement(db, numberLiveSql);
                               for (qsizetype i = 0; i < rowIds.size(); ++i) {
                                   // The number follows from the place in the list, not from the
                                   // old one. Identifiers that are deleted or unknown change
                                   // nothing but still use up their number.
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
    // An empty list ends here without opening a transaction.
    if (rowIds.isEmpty()) {
        co_return;
    }
    auto task = runGuarded(m_db, QStringLiteral("Failed to batch delete rows"),
                           [rowIds, clock = m_clock](SQLite::Database& db) {
                               WriteTransaction transaction(db);
                               SQLite::Statement statement(db, softDeleteSql);
                               for (const QString& rowId : rowIds) {
                                   // One certified row refuses the whole batch: of A, B and C with
                                   // B certified, the deletion of A is rolled back and C is not
                                   // reached.
                                   runSoftDelete(db, statement, *clock, rowId);
                               }
                               transaction.commit();
                           });
    co_await task;
}

QCoro::Task<> ComputationRowRepositoryImpl::replaceLiveRows(QString projectId,
                                                            QList<ComputationRow> rows) {
    auto task = runGuarded(
        m_db, QStringLiteral("Failed to restore computation rows"),
        [projectId, rows, clock = m_clock](SQLite::Database& db) {
            WriteTransaction transaction(db);
            // The certified rows as stored: a restore never deletes one nor gives it
            // other figures, whatever the rows it brings back held.
            QHash<QString, std::pair<qint64, bool>> certified;
            SQLite::Statement read(db, certifiedRowsSql);
            read.bind(1, utf8(projectId));
            while (read.executeStep()) {
                certified.insert(QString::fromStdString(read.getColumn(0).getString()),
                                 {read.getColumn(1).getInt64(), read.getColumn(2).getInt() == 0});
            }
            // Live uncertified rows are all marked deleted before any is brought back; done later,
            // this would delete the restored rows again. With B and C live and B and D restored, C
            // stays deleted, B becomes live again and D is added.
            SQLite::Statement retire(db, softDeleteLiveSql);
            retire.bind(1, utf8(toIsoText(clock->now())));
            retire.bind(2, utf8(projectId));
            retire.exec();
            // The replacing insert leaves is_deleted and deleted_at to their column
            // defaults: a restored row is live again.
            SQLite::Statement restore(db, replacingInsertSql());
            SQLite::Statement update(db, rowUpdate().sql);
            QSet<QString> kept;
            for (const ComputationRow& row : rows) {
                if (certified.contains(row.id)) {
                    // A certified row is updated, not replaced, so its booking and certificate
                    // stay as stored. If the restored row holds other figures, the update refuses
                    // and the whole restore is undone.
                    runUpdate(db, update, row);
                    kept.insert(row.id);
                    continue;
                }
                SqlValues::bindAll(restore, ComputationRowMapper::toModel(row).toMap());
                restore.exec();
                restore.reset();
            }
            for (auto it = certified.cbegin(); it != certified.cend(); ++it) {
                // A live certified row missing from the restored list would have had to be
                // deleted, so the restore is refused, naming that row and its certificate. One
                // that was already deleted may be missing.
                if (it->second && !kept.contains(it.key())) {
                    throw CertifiedRowException(it.key(), it->first);
                }
            }
            transaction.commit();
        });
    co_await task;
}
