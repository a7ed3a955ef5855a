#pragma once

#include <QDateTime>
#include <QString>

/// A photo attached to a row; the image itself is a file in the application's photo folder.
struct RowPhoto {
    QString photoId;
    QString rowId;
    QString filePath;
    QString caption; // "" unless set
    QDateTime timestamp;

    bool operator==(const RowPhoto&) const = default;
};
