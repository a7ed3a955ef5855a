/*
 * Reads, stores and deletes photo records in the row_photos table. Each method puts its SQL in a
 * closure that holds its own copies of the arguments, and awaits DatabaseHelper::run with it.
 * RowPhotoMapper converts between entities and models outside that closure, so the database work
 * handles only models and column maps.
 */
#include "data/repositories/row_photo_repository_impl.h"

#include "data/database/column_values.h"
#include "data/database/database_helper.h"
#include "data/mappers/row_photo_mapper.h"

QCoro::Task<QList<RowPhoto>> RowPhotoRepositoryImpl::getByRowId(QString rowId) {
    auto work = [rowId](SQLite::Database& c) {
        SQLite::Statement query(c, "SELECT * FROM row_photos WHERE row_id = ? "
                                   "ORDER BY timestamp DESC");
        query.bind(1, rowId.toStdString());
        return ColumnValues::readAll<RowPhotoModel>(query);
    };
    const QList<RowPhotoModel> models = co_await m_db.run(std::move(work));
    // One clock reading serves the whole list, so photos of the same read never differ by the
    // moment they were converted.
    const QDateTime readTime = QDateTime::currentDateTime();
    QList<RowPhoto> photos;
    photos.reserve(models.size());
    for (const RowPhotoModel& model : models) {
        photos.append(RowPhotoMapper::toEntity(model, readTime));
    }
    co_return photos;
}

QCoro::Task<> RowPhotoRepositoryImpl::insert(RowPhoto photo) {
    const ColumnMap map = RowPhotoMapper::toModel(photo).toMap();
    auto work = [map](SQLite::Database& c) {
        // A record that collides with a stored key replaces that row instead of failing.
        static const std::string sql =
            ColumnValues::insertSql("INSERT OR REPLACE", "row_photos", RowPhotoModel::columns());
        ColumnValues::write(c, sql, map);
    };
    co_await m_db.run(std::move(work));
}

// Removes the record alone, not its image file; an unknown identifier matches nothing and raises
// no error.
QCoro::Task<> RowPhotoRepositoryImpl::deletePhoto(QString photoId) {
    auto work = [photoId](SQLite::Database& c) {
        SQLite::Statement statement(c, "DELETE FROM row_photos WHERE photo_id = ?");
        statement.bind(1, photoId.toStdString());
        statement.exec();
    };
    co_await m_db.run(std::move(work));
}
