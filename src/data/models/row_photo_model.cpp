/*
 * Converts a photo record to and from its columns, with columns() fixing the order that toMap
 * relies on.
 */
#include "data/models/row_photo_model.h"

#include "data/database/column_values.h"

using namespace ColumnValues;

const QStringList& RowPhotoModel::columns() {
    static const QStringList names{
        QStringLiteral("photo_id"), QStringLiteral("row_id"),    QStringLiteral("file_path"),
        QStringLiteral("caption"),  QStringLiteral("timestamp"),
    };
    return names;
}

RowPhotoModel RowPhotoModel::fromMap(const ColumnMap& map) {
    return {
        .photoId = requiredText(map, u"photo_id"),
        .rowId = requiredText(map, u"row_id"),
        .filePath = text(map, u"file_path"),
        .caption = text(map, u"caption"),
        .timestamp = text(map, u"timestamp"),
    };
}

ColumnMap RowPhotoModel::toMap() const {
    // Names and values pair up by position, so a column must be added or moved at the same place
    // in both lists.
    return ColumnMap(columns(), {photoId, rowId, filePath, caption, timestamp});
}
