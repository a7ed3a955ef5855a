#pragma once

#include "services/imports/imported_row.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqml.h>

/// The rows a read gave, each with its tick, as the import dialog lists them in file order.
class ImportRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Given by the import dialog")
public:
    enum Role { DescriptionRole = Qt::UserRole + 1, SubtitleRole, CheckedRole };

    using QAbstractListModel::QAbstractListModel;

    /// "12.50 | 3.00 m² | Gros oeuvre": the price and the quantity with two decimals ("-" when
    /// there is none), the unit, and the section when there is one.
    static QString subtitle(const ImportedRow& row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Shows these rows, every one ticked.
    void setRows(QList<ImportedRow> rows);
    const QList<ImportedRow>& rows() const { return m_rows; }

    void setChecked(int index, bool checked);
    void setAllChecked(bool checked);
    int checkedCount() const { return m_checkedCount; }
    /// The ticked rows in row order, whatever order they were ticked in.
    QList<ImportedRow> checkedRows() const;

signals:
    void checkedCountChanged();

private:
    QList<ImportedRow> m_rows;
    QList<bool> m_checked;
    int m_checkedCount = 0;
};
