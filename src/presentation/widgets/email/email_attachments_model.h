#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqml.h>

/// The files written for an e-mail, the PDF first, each with its name and its size as it is on
/// disk when the line is drawn.
class EmailAttachmentsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the e-mail composer")
public:
    enum Role { FileNameRole = Qt::UserRole + 1, SizeTextRole, IsPdfRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setPaths(QStringList paths);
    const QStringList& paths() const { return m_paths; }

private:
    QStringList m_paths;
};
