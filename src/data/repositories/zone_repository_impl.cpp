/*
 * Lists and stores the zones of a project in the zones table. Both methods await
 * DatabaseHelper::run with a closure that owns its arguments, and ZoneMapper converts between
 * entities and models outside it.
 */
#include "data/repositories/zone_repository_impl.h"

#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/mappers/zone_mapper.h"

QCoro::Task<QList<Zone>> ZoneRepositoryImpl::getAllByProject(QString projectId) {
    auto work = [projectId](SQLite::Database& c) {
        SQLite::Statement query(c, "SELECT * FROM zones WHERE project_id = ? ORDER BY name ASC");
        query.bind(1, projectId.toStdString());
        return ColumnValues::readAll<ZoneModel>(query);
    };
    const QList<ZoneModel> models = co_await m_db.run(std::move(work));
    // Taken once after the read, so all zones of one list are converted with the same time.
    const QDateTime readTime = QDateTime::currentDateTime();
    QList<Zone> zones;
    zones.reserve(models.size());
    for (const ZoneModel& model : models) {
        zones.append(ZoneMapper::toEntity(model, readTime));
    }
    co_return zones;
}

QCoro::Task<> ZoneRepositoryImpl::insert(Zone zone) {
    const ColumnMap map = ZoneMapper::toModel(zone).toMap();
    auto work = [map](SQLite::Database& c) {
        // Storing a zone under a key already in use replaces the earlier row.
        static const std::string sql =
            ColumnValues::insertSql("INSERT OR REPLACE", "zones", ZoneModel::columns());
        ColumnValues::write(c, sql, map);
    };
    co_await m_db.run(std::move(work));
}
