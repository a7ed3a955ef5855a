#pragma once

#include "domain/entities/row_photo.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

/// The photo records of the rows. Failures of the store reach the caller as they were raised.
/// The image files are not the store's: whoever deletes a record deletes its file.
class RowPhotoRepository {
public:
    virtual ~RowPhotoRepository() = default;

    /// The row's photos, newest first.
    virtual QCoro::Task<QList<RowPhoto>> getByRowId(QString rowId) = 0;
    /// Stores the record, replacing a stored one with the same identifier.
    virtual QCoro::Task<> insert(RowPhoto photo) = 0;
    /// Deletes the record (not its file); an unknown identifier changes nothing.
    virtual QCoro::Task<> deletePhoto(QString photoId) = 0;
};
