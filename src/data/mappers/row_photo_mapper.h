#pragma once

#include "data/models/row_photo_model.h"
#include "domain/entities/row_photo.h"

#include <QDateTime>

/// Converts between a photo record and its stored form; an unreadable time reads as the time
/// of reading.
class RowPhotoMapper {
public:
    static RowPhotoModel toModel(const RowPhoto& photo);
    static RowPhoto toEntity(const RowPhotoModel& model,
                             const QDateTime& readTime = QDateTime::currentDateTime());
};
