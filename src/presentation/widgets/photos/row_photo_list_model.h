#pragma once

#include "domain/entities/row_photo.h"
#include "presentation/models/keyed_list_model.h"

#include <QtQml/qqml.h>

/// One row's photos as the strip shows them, in the order of the row's list.
class RowPhotoListModel : public KeyedListModel<RowPhoto> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the photo strip")
public:
    enum Role { PhotoIdRole = Qt::UserRole + 1, FileUrlRole, FileExistsRole };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    void setPhotos(QList<RowPhoto> photos) { updateItems(std::move(photos)); }

protected:
    QString keyOf(const RowPhoto& photo) const override { return photo.photoId; }
    QVariant itemData(const RowPhoto& photo, int role) const override;
};
