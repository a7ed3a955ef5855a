#pragma once

#include "domain/entities/row_photo.h"

#include <QHash>
#include <QList>
#include <QString>

/// The photos of every row loaded so far in the run, by row identifier.
struct PhotoState {
    QHash<QString, QList<RowPhoto>> photosByRow{};
    /// Always false: the loads are awaited by their callers.
    bool isLoading = false;

    /// The row's photos, none when the row was never loaded.
    QList<RowPhoto> forRow(const QString& rowId) const { return photosByRow.value(rowId); }

    PhotoState copyWith(QHash<QString, QList<RowPhoto>> photos) const {
        return PhotoState{.photosByRow = std::move(photos), .isLoading = false};
    }

    bool operator==(const PhotoState&) const = default;
};
