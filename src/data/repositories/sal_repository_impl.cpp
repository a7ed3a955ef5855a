#include "data/repositories/sal_repository_impl.h"

#include "core/errors/app_exceptions.h"
#include "data/database/column_map.h"
#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/database/write_transaction.h"
#include "data/mappers/computation_row_mapper.h"
#include "data/mappers/sal_mapper.h"
#include "domain/contract/sal_amounts.h"

#include <stdexcept>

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

// What the named measurements are worth as stored, each read as the sheet reads it, in the
// caller's order: the same figures give the same sum to the last bit.
double storedAmount(SQLite::Database& c, const SalRepository::Closing& closing) {
    SQLite::Statement read(c, "SELECT * FROM computation_rows WHERE row_id = ? "
                              "AND project_id = ? AND is_accounting = 1 AND sal_id IS NULL "
                              "AND is_deleted = 0");
    StatementRecord record(read);
    double amount = 0.0;
    for (const QString& rowId : closing.rowIds) {
        read.reset();
        read.bind(1, rowId.toStdString());
        read.bind(2, closing.projectId.toStdString());
        if (!read.executeStep()) {
            throw std::runtime_error("row " + rowId.toStdString() +
                                     " is no uncovered measurement of the project");
        }
        amount += ComputationRowMapper::toEntity(ComputationRowModel::fromRecord(record)).total();
    }
    return amount;
}

void stampRows(SQLite::Database& c, const SalRepository::Closing& closing, qint64 salId) {
    SQLite::Statement stamp(c, "UPDATE computation_rows SET sal_id = ? WHERE row_id = ? "
                               "AND project_id = ? AND is_accounting = 1 AND sal_id IS NULL "
                               "AND is_deleted = 0");
    for (const QString& rowId : closing.rowIds) {
        stamp.reset();
        stamp.bind(1, static_cast<int64_t>(salId));
        stamp.bind(2, rowId.toStdString());
        stamp.bind(3, closing.projectId.toStdString());
        // A row that is gone, certified already or no measurement would be counted in the
        // certificate's amount without being covered by it.
        if (stamp.exec() != 1) {
            throw std::runtime_error("row " + rowId.toStdString() +
                                     " is no uncovered measurement of the project");
        }
    }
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
        // The certificate bills the rows as stored, never as a window remembers them: when
        // another program changed them since the window read them, nothing is certified.
        const double current = storedAmount(c, closing);
        if (current != closing.currentAmount) {
            throw ChangedRowsException(
                QStringLiteral("The measurements changed since they were read"),
                QStringLiteral("stored %1, shown %2")
                    .arg(current, 0, 'g', 17)
                    .arg(closing.currentAmount, 0, 'g', 17));
        }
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
            .rowCount = int(closing.rowIds.size()),
            .isSigned = false,
            .notes = closing.notes,
        };
        sal.id = insertRecord(c, SalMapper::toModel(sal).toMap());
        stampRows(c, closing, sal.id);
        transaction.commit();
        return sal;
    };
    co_return co_await m_db.run(std::move(work));
}
