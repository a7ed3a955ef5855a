#include "data/repositories/sal_repository_impl.h"

#include "core/errors/app_exceptions.h"
#include "data/database/column_map.h"
#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/database/write_transaction.h"
#include "data/mappers/sal_mapper.h"
#include "domain/contract/sal_amounts.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The table gives the key: the certificate's own is left out of the insert.
qint64 insertRecord(SQLite::Database& c, const ColumnMap& all) {
    ColumnMap withoutKey(all.names().mid(1), all.values().mid(1));
    static const std::string sql =
        ColumnValues::insertSql("INSERT", "sal_records", SalModel::columns().mid(1));
    ColumnValues::write(c, sql, withoutKey);
    return static_cast<qint64>(c.getLastInsertRowid());
}

int nextNumber(SQLite::Database& c, const QString& projectId) {
    SQLite::Statement query(c, "SELECT MAX(sal_number) as max_sal FROM sal_records "
                               "WHERE project_id = ?");
    query.bind(1, projectId.toStdString());
    query.executeStep();
    const SQLite::Column max = query.getColumn("max_sal");
    return max.isNull() ? 1 : max.getInt() + 1;
}

double certifiedSoFar(SQLite::Database& c, const QString& projectId) {
    SQLite::Statement query(c, "SELECT COALESCE(SUM(current_amount), 0.0) AS certified "
                               "FROM sal_records WHERE project_id = ?");
    query.bind(1, projectId.toStdString());
    query.executeStep();
    return query.getColumn("certified").getDouble();
}

// The rows of a closing with the figures the window showed for them, in a table of the
// connection's own, so that one statement weighs the rows as stored against them and stamps
// them, however many there are. Filled, read and emptied inside the closing's transaction: a
// rollback empties it too.
void holdShown(SQLite::Database& c, const QList<SalRepository::ShownRow>& rows) {
    // Room for the rows of the longest sheet in memory: a table spilt to a temporary file would
    // wait on the disk.
    c.exec("PRAGMA temp.cache_size = -65536");
    c.exec("CREATE TEMP TABLE IF NOT EXISTS closing_rows (row_id TEXT PRIMARY KEY, "
           "quantity REAL NOT NULL, unit_price REAL NOT NULL, amount REAL NOT NULL) "
           "WITHOUT ROWID");
    c.exec("DELETE FROM temp.closing_rows");
    // In the key's order, each row lands at the end of the table rather than splitting pages
    // all over it.
    std::vector<std::pair<std::string, const SalRepository::ShownRow*>> byId;
    byId.reserve(rows.size());
    for (const SalRepository::ShownRow& row : rows) {
        byId.emplace_back(row.id.toStdString(), &row);
    }
    std::sort(byId.begin(), byId.end());
    // A row named twice breaks the key: it would be counted twice and covered once.
    SQLite::Statement hold(c, "INSERT INTO temp.closing_rows VALUES (?, ?, ?, ?)");
    for (const auto& [id, row] : byId) {
        hold.reset();
        hold.bind(1, id);
        hold.bind(2, row->quantity);
        hold.bind(3, row->unitPrice);
        hold.bind(4, row->amount);
        hold.exec();
    }
}

// Gives every held row that is stored as the window showed it the certificate's key, in one
// pass: a live, uncovered measurement of the project with the same quantity, unit price and
// amount, compared to the bit, as the certificate bills the amounts shown. Gives how many held
// rows it left: gone, no measurement, covered by a certificate, or of other figures.
qsizetype stampRowsAsShown(SQLite::Database& c, const SalRepository::Closing& closing,
                           qint64 salId) {
    SQLite::Statement stamp(c, "UPDATE computation_rows SET sal_id = ? "
                               "FROM temp.closing_rows AS shown "
                               "WHERE computation_rows.row_id = shown.row_id "
                               "AND project_id = ? AND is_accounting = 1 AND sal_id IS NULL "
                               "AND is_deleted = 0 AND computation_rows.quantity = shown.quantity "
                               "AND computation_rows.unit_price = shown.unit_price "
                               "AND computation_rows.total = shown.amount");
    stamp.bind(1, static_cast<int64_t>(salId));
    stamp.bind(2, closing.projectId.toStdString());
    const qsizetype left = closing.rows.size() - stamp.exec();
    c.exec("DELETE FROM temp.closing_rows");
    return left;
}

// What the rows are worth, summed in the caller's order: the sum the window showed, to the
// last bit.
double amountOf(const QList<SalRepository::ShownRow>& rows) {
    double amount = 0.0;
    for (const SalRepository::ShownRow& row : rows) {
        amount += row.amount;
    }
    return amount;
}

} // namespace

QCoro::Task<QList<Sal>> SalRepositoryImpl::getAllByProject(QString projectId) {
    auto work = [projectId](SQLite::Database& c) {
        SQLite::Statement query(c, "SELECT * FROM sal_records WHERE project_id = ? "
                                   "ORDER BY sal_number ASC");
        query.bind(1, projectId.toStdString());
        return ColumnValues::readAll<SalModel>(query);
    };
    const QList<SalModel> models = co_await m_db.run(std::move(work));
    const QDateTime readTime = QDateTime::currentDateTime();
    QList<Sal> sals;
    sals.reserve(models.size());
    for (const SalModel& model : models) {
        sals.append(SalMapper::toEntity(model, readTime));
    }
    co_return sals;
}

QCoro::Task<qint64> SalRepositoryImpl::insert(Sal sal) {
    const ColumnMap all = SalMapper::toModel(sal).toMap();
    auto work = [all](SQLite::Database& c) { return insertRecord(c, all); };
    co_return co_await m_db.run(std::move(work));
}

QCoro::Task<int> SalRepositoryImpl::getNextSalNumber(QString projectId) {
    auto work = [projectId](SQLite::Database& c) { return nextNumber(c, projectId); };
    co_return co_await m_db.run(std::move(work));
}

QCoro::Task<Sal> SalRepositoryImpl::close(Closing closing) {
    auto work = [closing](SQLite::Database& c) {
        // Taking the write lock first: the number and the previous amount read here stay true
        // until the commit, whoever else writes to the file.
        WriteTransaction transaction(c);
        holdShown(c, closing.rows);
        const double current = amountOf(closing.rows);
        const double previous = certifiedSoFar(c, closing.projectId);
        const SalAmounts amounts =
            SalAmounts::of(previous, current, closing.discountPercent, closing.withholdingPercent);
        Sal sal{
            .projectId = closing.projectId,
            .salNumber = nextNumber(c, closing.projectId),
            .periodStart = closing.periodStart,
            .periodEnd = closing.periodEnd,
            .closedAt = closing.closedAt,
            .previousAmount = previous,
            .currentAmount = current,
            .totalAmount = amounts.totalAmount,
            .withholdingPercent = closing.withholdingPercent,
            .withholdingAmount = amounts.withholdingAmount,
            .netPayable = amounts.netPayable,
            .discountPercent = closing.discountPercent,
            .rowCount = int(closing.rows.size()),
            .isSigned = false,
            .notes = closing.notes,
        };
        sal.id = insertRecord(c, SalMapper::toModel(sal).toMap());
        // The certificate bills the rows as stored, never as a window remembers them: when
        // another program changed one since the window read it, nothing is certified, even
        // when the changes leave the sum as it was. Leaving without the commit takes the
        // certificate back with the stamps.
        if (const qsizetype left = stampRowsAsShown(c, closing, sal.id); left > 0) {
            throw ChangedRowsException(
                QStringLiteral("The measurements changed since they were read"),
                QStringLiteral("%1 of %2 rows are not stored as shown")
                    .arg(left)
                    .arg(closing.rows.size()));
        }
        transaction.commit();
        return sal;
    };
    co_return co_await m_db.run(std::move(work));
}
