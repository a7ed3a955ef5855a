#include "presentation/widgets/photos/row_photo_list_model.h"

#include <QFileInfo>
#include <QUrl>

QHash<int, QByteArray> RowPhotoListModel::roleNames() const {
    return {{PhotoIdRole, "photoId"}, {FileUrlRole, "fileUrl"}, {FileExistsRole, "fileExists"}};
}

QVariant RowPhotoListModel::itemData(const RowPhoto& photo, int role) const {
    switch (role) {
    case PhotoIdRole:
        return photo.photoId;
    case FileUrlRole:
        return QUrl::fromLocalFile(photo.filePath);
    case FileExistsRole:
        // Asked when the delegate is drawn: a file deleted meanwhile shows as broken.
        return QFileInfo::exists(photo.filePath);
    default:
        return {};
    }
}
