/*
 * Converts a photo record by positional initialization, so the values must stay in the member
 * order of RowPhoto and RowPhotoModel.
 */
#include "data/mappers/row_photo_mapper.h"

#include "core/utils/iso_date_time.h"

RowPhotoModel RowPhotoMapper::toModel(const RowPhoto& photo) {
    return {photo.photoId, photo.rowId, photo.filePath, photo.caption, toIsoText(photo.timestamp)};
}

RowPhoto RowPhotoMapper::toEntity(const RowPhotoModel& model, const QDateTime& readTime) {
    return {model.photoId, model.rowId, model.filePath, model.caption,
            parseIsoText(model.timestamp).value_or(readTime)};
}
