#pragma once

#include "data/database/column_map.h"

#include <QString>
#include <QStringList>

/// One stored record of table row_photos, every value a text.
struct RowPhotoModel {
    QString photoId{};
    QString rowId{};
    QString filePath{};
    QString caption{};
    QString timestamp{};

    static const QStringList& columns();
    /// NULL texts read as ""; a record without a text `photo_id` or `row_id`, or with a value
    /// that is not a text, is refused (std::invalid_argument).
    static RowPhotoModel fromMap(const ColumnMap& map);
    ColumnMap toMap() const;
};
