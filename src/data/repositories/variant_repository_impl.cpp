#include "data/repositories/variant_repository_impl.h"

#include "core/utils/iso_date_time.h"
#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/database/finite_value.h"
#include "data/database/write_transaction.h"
#include "data/mappers/variant_record_mapper.h"

#include <cmath>

namespace {

const std::string& insertSql() {
    static const std::string sql = ColumnValues::insertSql("INSERT OR REPLACE", "variant_records",
                                                           VariantRecordModel::columns());
    return sql;
}

const std::string& variantUpdateSql() {
    static const std::string sql =
        ColumnValues::updateSql("variant_records", VariantRecordModel::columns(), "id");
    return sql;
}

} // namespace

QCoro::Task<QList<VariantRecord>> VariantRepositoryImpl::getAllByProject(QString projectId) {
    auto work = [projectId](SQLite::Database& c) {
        SQLite::Statement query(c, "SELECT * FROM variant_records WHERE project_id = ? "
                                   "ORDER BY description ASC");
        query.bind(1, projectId.toStdString());
        return ColumnValues::readAll<VariantRecordModel>(query);
    };
    const QList<VariantRecordModel> models = co_await m_db.run(std::move(work));
    QList<VariantRecord> records;
    records.reserve(models.size());
    for (const VariantRecordModel& model : models) {
        records.append(VariantRecordMapper::toEntity(model));
    }
    co_return records;
}

QCoro::Task<> VariantRepositoryImpl::insert(VariantRecord record) {
    const ColumnMap map = VariantRecordMapper::toModel(record).toMap();
    auto work = [map](SQLite::Database& c) { ColumnValues::write(c, insertSql(), map); };
    co_await m_db.run(std::move(work));
}

QCoro::Task<> VariantRepositoryImpl::update(VariantRecord record) {
    const ColumnMap map = VariantRecordMapper::toModel(record).toMap();
    const QString id = record.id;
    auto work = [map, id](SQLite::Database& c) {
        ColumnValues::write(c, variantUpdateSql(), map, {id});
    };
    co_await m_db.run(std::move(work));
}

QCoro::Task<> VariantRepositoryImpl::approve(QString id, double approvedQuantity,
                                             QDateTime approvedAt, QString approvedBy) {
    requireFinite(std::isfinite(approvedQuantity));
    const std::string at = toIsoText(approvedAt).toStdString();
    auto work = [id, approvedQuantity, at, approvedBy](SQLite::Database& c) {
        SQLite::Statement statement(c, "UPDATE variant_records SET approved_quantity = ?, "
                                       "approved_at = ?, approved_by = ? WHERE id = ?");
        statement.bind(1, approvedQuantity);
        statement.bind(2, at);
        statement.bind(3, approvedBy.toStdString());
        statement.bind(4, id.toStdString());
        statement.exec();
    };
    co_await m_db.run(std::move(work));
}

QCoro::Task<> VariantRepositoryImpl::deleteVariant(QString id) {
    co_await execWithId("DELETE FROM variant_records WHERE id = ?", id);
}

QCoro::Task<> VariantRepositoryImpl::deleteAllByProject(QString projectId) {
    co_await execWithId("DELETE FROM variant_records WHERE project_id = ?", projectId);
}

QCoro::Task<> VariantRepositoryImpl::replaceAllByProject(QString projectId,
                                                         QList<VariantRecord> records) {
    QList<ColumnMap> maps;
    maps.reserve(records.size());
    for (const VariantRecord& record : records) {
        maps.append(VariantRecordMapper::toModel(record).toMap());
    }
    auto work = [projectId, maps](SQLite::Database& c) {
        WriteTransaction transaction(c);
        SQLite::Statement removal(c, "DELETE FROM variant_records WHERE project_id = ?");
        removal.bind(1, projectId.toStdString());
        removal.exec();
        // Prepared once: a baseline of a long bill holds thousands of records.
        SQLite::Statement insert(c, insertSql());
        for (const ColumnMap& map : maps) {
            ColumnValues::write(insert, map);
        }
        transaction.commit();
    };
    co_await m_db.run(std::move(work));
}

QCoro::Task<> VariantRepositoryImpl::execWithId(const char* sql, QString id) {
    auto work = [sql, id](SQLite::Database& c) {
        SQLite::Statement statement(c, sql);
        statement.bind(1, id.toStdString());
        statement.exec();
    };
    co_await m_db.run(std::move(work));
}
