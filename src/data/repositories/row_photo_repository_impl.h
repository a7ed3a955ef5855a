/*
 * Declares the photo record repository that runs its work through a DatabaseHelper held by
 * reference, which must therefore outlive the repository.
 */
#pragma once

#include "domain/repositories/row_photo_repository.h"

class DatabaseHelper;

class RowPhotoRepositoryImpl final : public RowPhotoRepository {
public:
    explicit RowPhotoRepositoryImpl(DatabaseHelper& db)
        : m_db(db) {}

    QCoro::Task<QList<RowPhoto>> getByRowId(QString rowId) override;
    QCoro::Task<> insert(RowPhoto photo) override;
    QCoro::Task<> deletePhoto(QString photoId) override;

private:
    DatabaseHelper& m_db;
};
