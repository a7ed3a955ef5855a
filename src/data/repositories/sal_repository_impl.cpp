#include "data/repositories/sal_repository_impl.h"

#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/mappers/sal_mapper.h"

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
    // The table gives the key: the certificate's own is left out of the insert.
    const ColumnMap all = SalMapper::toModel(sal).toMap();
    auto work = [all](SQLite::Database& c) {
        ColumnMap withoutKey(all.names().mid(1), all.values().mid(1));
        static const std::string sql =
            ColumnValues::insertSql("INSERT", "sal_records", SalModel::columns().mid(1));
        ColumnValues::write(c, sql, withoutKey);
        return static_cast<qint64>(c.getLastInsertRowid());
    };
    co_return co_await m_db.run(std::move(work));
}

QCoro::Task<int> SalRepositoryImpl::getNextSalNumber(QString projectId) {
    auto work = [projectId](SQLite::Database& c) {
        SQLite::Statement query(c, "SELECT MAX(sal_number) as max_sal FROM sal_records "
                                   "WHERE project_id = ?");
        query.bind(1, projectId.toStdString());
        query.executeStep();
        const SQLite::Column max = query.getColumn("max_sal");
        return max.isNull() ? 1 : max.getInt() + 1;
    };
    co_return co_await m_db.run(std::move(work));
}
